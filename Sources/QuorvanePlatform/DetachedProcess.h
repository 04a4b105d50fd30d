#pragma once

#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// Starts `executable` (a full path: no shell, no search) with `arguments` to run on its own:
/// its standard streams on the null device, nothing read from it, never waited for, and no
/// zombie left behind (it is a grandchild, reaped by the system). False when it could not
/// be started. Any thread.
bool startDetached(const QString& executable, const QStringList& arguments);

} // namespace zelvix::platform
