#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The mount points of the system, in the kernel's order, from a mount table in the
/// format of /proc/self/mountinfo. Empty when the table cannot be read.
std::optional<QStringList> readMountedVolumes(const QString& mountTablePath);

/// The mount points listed in one mount table's text.
QStringList parseMountTable(const QByteArray& table);

} // namespace zelvix
