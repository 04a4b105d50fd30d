#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// Which process owns which well-known name on the session bus. Blocking; any thread.
class BusNameOwners
{
public:
    virtual ~BusNameOwners() = default;
    /// Each owning process's well-known names, sorted; empty without a bus.
    virtual QHash<qint32, QStringList> wellKnownNamesByPid() = 0;
};

} // namespace zelvix::platform
