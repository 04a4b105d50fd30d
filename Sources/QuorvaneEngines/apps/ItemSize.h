#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::ItemSize {

/// The deep size of an item, or its own logical size when nothing beneath it counts (a
/// plain file, a link, an empty folder); 0 when neither can be read. No link is followed.
std::int64_t measure(const QString& path);

/// Whether anything (a link included) is at the path.
bool exists(const QString& path);

} // namespace zelvix::ItemSize
