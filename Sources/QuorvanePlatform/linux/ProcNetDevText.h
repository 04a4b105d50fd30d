#pragma once

#include "LinkByteCounters.h"

#include <QByteArrayView>

#include <vector>

namespace zelvix::platform {

/// The interfaces of /proc/net/dev's text with their 64-bit byte totals, in the file's
/// order. The flags are left for the caller: the file does not carry them. Lines that do
/// not hold a name and sixteen counters (the two heading lines) are skipped.
std::vector<LinkByteCounters> parseProcNetDev(QByteArrayView text);

} // namespace zelvix::platform
