#pragma once

#include <QString>

namespace zelvix {

/// The one rounding of a share to a whole percent that every ring, label and counting number
/// of the dashboard and its pages uses, so two places showing the same figure never differ by
/// one. Locale-independent.
namespace WholePercent {

/// `fraction` × 100 rounded to the nearest whole number, halves away from zero (0.445 → 45,
/// 0.4449 → 44, −0.005 → −1). A fraction that is not a number, infinite, or whose percentage
/// does not fit a 64-bit integer gives 0.
long long of(double fraction);
/// `of(fraction)` and "%": "45%".
QString text(double fraction);

} // namespace WholePercent

} // namespace zelvix
