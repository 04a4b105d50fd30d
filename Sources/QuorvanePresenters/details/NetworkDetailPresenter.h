#pragma once

#include "monitoring/ListeningPortEntry.h"
#include "monitoring/NetworkInfo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix {

/// The network page's rules: rates, the configuration rows, the ping, the quality figures and
/// the socket search.
namespace NetworkDetailPresenter {

/// At most this many sockets are drawn, however many match.
inline constexpr int visiblePortRows = 15;

/// The shared per-second rate text; a rate that is not finite counts as 0.
QString rateText(double bytesPerSecond);
/// A configuration value: "Calculating…" before the first fetch, "Unavailable" when missing.
QString infoValue(const std::optional<QString>& value, bool fetched);
/// The resolvers joined with ", "; a placeholder as `infoValue` when there are none.
QString dnsText(const QStringList& servers, bool fetched);
/// "%.0f ms"; "Unavailable" without a figure.
QString pingText(const std::optional<double>& milliseconds);
/// "%.1f Mbps".
QString mbpsText(double mbps);
/// "Low Quality" below 400, "Medium Quality" up to 799, else "High Quality".
QString responsivenessLevel(std::int64_t rpm);
/// "<rpm> RPM (<level>)".
QString responsivenessText(std::int64_t rpm);
/// The sockets whose port, process name or address holds the query (trimmed, any case); all
/// of them for a blank query. Order kept.
std::vector<ListeningPortEntry> filteredPorts(const std::vector<ListeningPortEntry>& ports,
                                              const QString& query);

} // namespace NetworkDetailPresenter

} // namespace zelvix
