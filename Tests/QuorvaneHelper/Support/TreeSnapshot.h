#pragma once

#include <QMap>
#include <QString>

namespace zelvix::test {

/// Everything under a folder (type, mode, owner, content or link target per entry), to
/// show that an operation changed nothing on disk.
QMap<QString, QString> snapshotTree(const QString& root);

} // namespace zelvix::test
