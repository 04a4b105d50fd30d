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

/// Formats a byte count the way every screen and message shows sizes: "Zero KB",
/// "1 byte", "512 bytes", "12 KB", "1.5 MB", "2.35 GB". Independent of the user's
/// locale: "." as the decimal separator, no grouping.
QString formatByteCount(std::int64_t bytes, ByteCountStyle style = ByteCountStyle::file);

} // namespace zelvix::platform
