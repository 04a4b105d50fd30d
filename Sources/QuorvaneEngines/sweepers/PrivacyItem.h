#pragma once

#include "sweepers/PrivacyCategory.h"

#include "RemovalCandidate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One deletable privacy trace found by a scan.
struct PrivacyItem
{
    /// The trace's fixed identifier; unique within a scan ("system_clipboard" for the clipboard).
    QString id;
    /// The name shown for the trace's owner.
    QString appName;
    /// The system symbol shown beside it.
    QString icon;
    PrivacyCategory category = PrivacyCategory::browserCache;
    /// What a clean removes, in order (absolute paths); empty for the clipboard.
    QStringList paths;
    /// What the scan found at `paths` and their databases' journal files, each entry as it
    /// was then: a clean removes these only while they are unchanged. Empty for the
    /// clipboard; absent for an item no scan made (a clean then takes `paths` as they are).
    std::optional<std::vector<platform::RemovalCandidate>> listed;
    /// Bytes found at `paths` when scanned (1024 for the clipboard).
    std::int64_t sizeBytes = 0;
    /// How many entries the trace covers.
    int count = 0;
    /// Selected after every scan; the others are shown as sensitive.
    bool isSafeDefault = false;

    bool operator==(const PrivacyItem&) const = default;
};

} // namespace zelvix
