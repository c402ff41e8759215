// SPDX-FileCopyrightText: 2026 The langcompare developers
// SPDX-License-Identifier: MIT

#include "forms/MarkInk.h"

#include <algorithm>
#include <cmath>

namespace forms {

// InkOn decides by ContrastRatio, which compares two RelativeLuminance results; alpha plays no
// part.
double RelativeLuminance(const QColor& colour) {
    auto linear = [](double channel) {
        // Undoes the sRGB curve, since the weights below hold for linear light: 0.5 becomes about
        // 0.21.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor InkOn(const QColor& fill, const QColor& ink) {
    // White ink on 165, 255, 193 gives about 1.2, so black; exactly 4.5 keeps the ink.
    return ContrastRatio(fill, ink) >= ReadableContrast ? ink : QColor(Qt::black);
}

}  // namespace forms
