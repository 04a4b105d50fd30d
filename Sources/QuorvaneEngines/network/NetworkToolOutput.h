#pragma once

#include "NetworkConfigurationReader.h"
#include "network/WiFiDetails.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The network diagnosis's readers of system tool output and of the resolver configuration.
/// Lines are split at "\n" and trimmed of spaces and tabs only; labels match exactly. Pure;
/// any thread.
namespace NetworkToolOutput {

/// The BSD ping tool's summary marker.
inline constexpr char bsdPingSummary[] = "round-trip min/avg/max/stddev = ";
/// The iputils ping tool's summary marker.
inline constexpr char iputilsPingSummary[] = "rtt min/avg/max/mdev = ";

/// The average of a ping summary: the text after the first `summaryMarker`, split at "/",
/// its second part trimmed and read as a real number. Absent without the marker, with fewer
/// than two parts or when that part is not a number.
std::optional<double> pingAverage(const QString& output, const QString& summaryMarker);

/// The gateway and interface named by "route -n get default": the last "gateway:" and
/// "interface:" lines, their label removed (an empty value stays present).
platform::DefaultRoute routeGatewayAndInterface(const QString& routeOutput);

/// The "nameserver " lines of a resolver configuration, in file order, empty values and
/// repeats left out.
QStringList nameServers(const QString& resolvConf);

/// A whole number as Swift's Int(_:) reads it: an optional sign and decimal digits only.
std::optional<int> wholeNumber(const QString& text);
/// A real number in C-locale notation ("12.5", "-3", "1e2"); nothing else around it.
std::optional<double> realNumber(const QString& text);

} // namespace NetworkToolOutput

} // namespace zelvix
