#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// Locale-independent number texts: "." as decimal separator, no grouping,
/// printf rounding. Use these instead of QString::number with a locale or printf
/// after the application set its locale.
namespace NumberFormat {

/// An integer in plain decimal.
QString integer(std::int64_t value);
/// A real with a fixed number of decimals ("%.1f" style, printf rounding).
QString fixed(double value, int decimals);
/// A real in its shortest form that reads back to the same value ("0.5", "150").
QString shortest(double value);

} // namespace NumberFormat

} // namespace zelvix::platform
