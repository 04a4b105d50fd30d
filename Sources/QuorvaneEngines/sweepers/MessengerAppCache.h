#pragma once

#include "RemovalCandidate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix {

/// One chat application found holding cache, as the messenger scan measured it.
struct MessengerAppCache
{
    /// The application's fixed lower-case identifier ("telegram"); the record's identity.
    QString id;
    QString appName;
    /// The system symbol shown beside the name.
    QString icon;
    /// What a clean of this record takes off the disk, as the scan measured `items`.
    std::int64_t totalBytes = 0;
    /// The cache folders that existed, in the table's order (absolute paths).
    QStringList cacheURLs;
    /// What a clean of this record removes, each as the scan found it: nothing else goes,
    /// and an item changed since stays.
    std::vector<platform::RemovalCandidate> items;
    /// What the cache holds, a fixed Polish text.
    QString description;
    /// Whether a clean takes this application; a scan selects every record.
    bool isSelected = true;

    bool operator==(const MessengerAppCache&) const = default;
};

} // namespace zelvix
