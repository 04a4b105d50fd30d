#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// Locale-independent number texts: "." as decimal separator, no grouping,
/// printf rounding. Use these instead of QString::number with a locale or printf
/// after the application set its locale. Thread-safe.
namespace NumberFormat {

/// An integer in plain decimal.
QString integer(std::int64_t value);
/// A real with a fixed number of decimals, byte for byte what "%.*f" prints in the C
/// locale: correctly rounded from the exact binary value, so an exact half goes to the
/// even digit (0.125 → "0.12", 2.5 → "2") and 0.15 (just below a half) → "0.1".
/// Negative decimals count as 0; "-0" stays as printf writes it; "nan", "inf", "-inf".
QString fixed(double value, int decimals);
/// A real in its shortest form that reads back to the same value ("0.5", "150").
QString shortest(double value);

} // namespace NumberFormat

} // namespace zelvix::platform
