#pragma once

#include <QString>

namespace zelvix {

/// `path` with a leading `home` followed by "/" written as "~" ("/home/al/x" gives "~/x"); any
/// other path, "/home/alice/x" for home "/home/al" included, stays whole.
QString abbreviatingHome(const QString& path, const QString& home);

} // namespace zelvix
