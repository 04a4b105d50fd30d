#pragma once

#include "ProcessTable.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix::platform::RunningPrograms {

/// The processes of `userId` whose executable (/proc/<pid>/exe) is one of `places` or lies
/// inside one of them (a program's own folder), compared by whole path components; kernel
/// threads and zombies left out, in the table's order. An executable replaced since its
/// process started still counts for its place. Blocking; any thread.
std::vector<ProcessStatRecord> within(const QStringList& places, ProcessTable& table, std::uint32_t userId);
/// The same over this host's processes of the current user.
std::vector<ProcessStatRecord> within(const QStringList& places);

} // namespace zelvix::platform::RunningPrograms
