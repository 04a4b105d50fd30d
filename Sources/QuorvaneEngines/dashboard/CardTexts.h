#pragma once

#include <QString>

namespace zelvix {

/// The percentage texts the dashboard cards share. Locale-independent.
namespace CardTexts {

/// The integer part of `fraction` × 100 (truncated toward zero) and "%": a ring label
/// ("92%" for 0.926). Not-a-number reads as 0.
QString truncatedPercent(double fraction);
/// `percent` rounded as "%.0f%%" prints it: a counting number ("93%" for 92.6).
QString roundedPercent(double percent);
/// The integer part of `value` and "%": the battery's counting number ("57%" for 57.9).
QString integerPercent(double value);
/// The integer part of `value` (toward zero); 0 for not-a-number, clamped to the int range.
int integerPart(double value);

} // namespace CardTexts

} // namespace zelvix
