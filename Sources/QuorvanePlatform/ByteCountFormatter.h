#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// The two ways the interface writes a byte count.
enum class ByteCountStyle {
    /// Decimal units (1 KB = 1,000 bytes), as file sizes are shown.
    file,
    /// Binary units labelled KB, MB, GB (1 KB = 1,024 bytes), as memory is shown.
    memory,
};

/// Formats a byte count the way every screen and message shows sizes (Foundation's
/// adaptive byte-count format, English unit names). Independent of the user's locale:
/// "." as the decimal separator, no grouping. Thread-safe.
///
/// The rules, with base = 1000 (file) or 1024 (memory):
/// - 0 is "Zero KB"; 1 and -1 are "1 byte" / "-1 byte".
/// - Magnitudes below the base are whole bytes: "2 bytes", "999 bytes"; in memory style
///   also "1000 bytes" .. "1023 bytes".
/// - Otherwise the unit is the largest of KB, MB, GB, TB, PB, EB not above the magnitude
///   (unit = base^k), shown with 0 decimals for KB, 1 for MB and 2 for GB and above,
///   rounded to nearest from the exact quotient, ties to the even last digit (as
///   Foundation's number formatter does). Trailing zeros and a bare "." are dropped:
///   "1 MB", "1.5 MB", "2.35 GB".
/// - A value that rounds up to a whole next unit (1000 of a unit in file style, 1024 in
///   memory style) is shown in that next unit instead: 999,999 bytes is "1 MB" (file),
///   1,048,575 bytes is "1 MB" (memory), never "1000 KB" or "1024 KB".
/// - Negative counts keep their sign: "-5 KB".
QString formatByteCount(std::int64_t bytes, ByteCountStyle style = ByteCountStyle::file);

/// A byte count's number and unit apart, for screens that set the number large and the unit
/// small. Joined with one space they are exactly `formatByteCount`'s text: {"1.5", "MB"},
/// {"999", "bytes"}, {"1", "byte"}, {"Zero", "KB"}, {"-5", "KB"}.
struct ByteCountParts
{
    QString count;
    QString unit;

    friend bool operator==(const ByteCountParts&, const ByteCountParts&) = default;
};
ByteCountParts byteCountParts(std::int64_t bytes, ByteCountStyle style = ByteCountStyle::file);

} // namespace zelvix::platform
