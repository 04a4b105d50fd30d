#pragma once

#include "ByteCountFormatter.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// The byte and percentage texts the detail pages share.
namespace DetailFormat {

/// A byte count's number and unit apart, so that a page can set the number large and the
/// unit small; together they read as the shared byte-count formatter writes the count. A
/// negative count is shown as 0.
struct SplitBytes
{
    QString value;
    QString unit;

    friend bool operator==(const SplitBytes&, const SplitBytes&) = default;
};
SplitBytes splitBytes(std::int64_t bytes, platform::ByteCountStyle style);

/// The fraction as a whole percentage, halves rounded away from zero, no clamping:
/// 0.125 → "13%", −0.125 → "-13%", 1.234 → "123%", −0.004 → "0%". A fraction that is not a
/// number, infinite, or whose percentage does not fit a 64-bit integer gives "0%".
QString percentInt(double fraction);

} // namespace DetailFormat

} // namespace zelvix
