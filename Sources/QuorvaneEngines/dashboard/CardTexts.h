#pragma once

#include <QString>

namespace zelvix {

/// The percentage texts the dashboard cards share. Locale-independent.
namespace CardTexts {

/// A share as a ring label, rounded once as every figure of the dashboard and its pages is
/// (`WholePercent`): "93%" for 0.926.
QString sharePercent(double fraction);
/// The same share's whole percent, for a counting number that must land on the label's figure.
int sharePercentValue(double fraction);
/// `percent` rounded as "%.0f%%" prints it: a counting number ("93%" for 92.6).
QString roundedPercent(double percent);
/// The integer part of `value` and "%": the battery's counting number ("57%" for 57.9).
QString integerPercent(double value);
/// The integer part of `value` (toward zero); 0 for not-a-number, clamped to the int range.
int integerPart(double value);

} // namespace CardTexts

} // namespace zelvix
