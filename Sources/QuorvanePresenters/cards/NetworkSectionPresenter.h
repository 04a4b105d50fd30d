#pragma once

#include "NetworkInterfaceReader.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// The network tile's rules: rate texts, the sparklines' scale and the active interface.
namespace NetworkSectionPresenter {

/// The sparklines' fixed scale: rates up to this many bytes per second share one scale.
inline constexpr double sparklineFloor = 50000;

/// Each value divided by `floor` when `floor` is at least the largest value, else by the
/// largest value; zeros when that divisor is not above 0; empty stays empty.
QList<double> normalized(const QList<double>& values, double floor);

/// A rate in bytes per second, truncated to whole bytes, in binary units limited to KB, MB
/// and GB, followed by "/s": "Zero KB/s", "0.49 KB/s", "1.5 KB/s", "12.1 KB/s", "121 KB/s",
/// "1 MB/s". The number keeps at least three significant digits (at most two decimals,
/// trailing zeros dropped); a figure that rounds to 1024 of a unit moves to the next unit.
QString rateText(double bytesPerSecond);

/// True when the interface's name starts with a prefix that never counts as the active
/// interface ("bridge", "awdl", "llw", "utun", "gif", "stf").
bool isSkippedName(const QString& name);

/// The first entry, in list order, that is up, not loopback, not skipped and running;
/// else the first that is up, not loopback and not skipped; else none.
std::optional<QString> activeInterfaceName(const std::vector<platform::InterfaceAddress>& entries);
/// The same over the system's interface list; none when it cannot be read.
std::optional<QString> activeInterfaceName(platform::NetworkInterfaceReader& reader);

} // namespace NetworkSectionPresenter

} // namespace zelvix
