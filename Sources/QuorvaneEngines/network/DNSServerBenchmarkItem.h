#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// One public DNS resolver of the benchmark and its measured ping time.
struct DNSServerBenchmarkItem
{
    /// Stable lower-case identifier ("cloudflare").
    QString id;
    /// Display name of the service ("Cloudflare").
    QString name;
    /// The resolver's address, the ping target.
    QString ip;
    /// Average ping time in milliseconds; absent when the ping gave no average.
    std::optional<double> latencyMs;
    /// Short description shown beside the entry.
    QString features;
    /// Marks the recommended entries; carried, read by nothing.
    bool isRecommended = false;

    bool operator==(const DNSServerBenchmarkItem&) const = default;
};

} // namespace zelvix
