// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small calculator for the coordinates of a figure description: numbers,
// + - * / with the usual precedence, unary minus, parentheses, sqrt(x), and
// sin/cos/tan of an angle in degrees, so that a description can say
// "cos(50)" instead of a rounded value. No blanks inside.

#include <QString>

#include <optional>

namespace figgen {

// The value of `text`, or nothing when it is not a whole formula, divides
// by zero or takes the root of a negative number.
std::optional<double> evaluate(const QString &text);

}  // namespace figgen
