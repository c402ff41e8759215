// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace forms {

// The font both windows were designed with; the desktop's own font stands in where it is
// missing.
inline QFont DesignFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

}  // namespace forms
