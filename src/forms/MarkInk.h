// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

namespace forms {

// The contrast rule for text painted on a mark's pale fill, with luminance and contrast ratio
// as the web's accessibility guidelines define them.

// Relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);
// Contrast ratio of two colours, 1 (the same) to 21 (black and white); symmetric.
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast at which text reads well (guidelines' level AA for body text).
inline constexpr double ReadableContrast = 4.5;
// Ink for text on a mark's fill: the palette's own where it reads well there, else black,
// since a dark theme's light text would vanish on the pale fill.
QColor InkOn(const QColor& fill, const QColor& ink);

}  // namespace forms
