#pragma once

#include "ByteCountFormatter.h"

#include <QString>

#include <cstdint>

namespace zelvix::ByteSizes {

/// A byte count as the screens show it: the numbers of `platform::formatByteCount`, with the
/// words "Zero", "byte", "bytes" and the unit names in the interface language ("Zero KB",
/// "2.35 GB" in English; "Null KB" in German, "2.35 Go" in French). Safe from any thread.
QString text(std::int64_t bytes, platform::ByteCountStyle style = platform::ByteCountStyle::file);

/// The number and unit of `text` apart, for screens that set them in two sizes.
platform::ByteCountParts parts(std::int64_t bytes, platform::ByteCountStyle style = platform::ByteCountStyle::file);

/// An English unit name of the platform formatter ("byte", "bytes", "KB" .. "EB") in the
/// interface language; any other text comes back as it is.
QString unitName(const QString& englishUnit);

/// "<size>/s" in the interface language ("12 KB/s", "12 КБ/с").
QString perSecond(const QString& size);

} // namespace zelvix::ByteSizes
