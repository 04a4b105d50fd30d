#pragma once

#include "DylibAuditItem.h"

#include <QList>

namespace zelvix {

/// The outcome of one dylib injection audit. Not identifiable; equality compares the items
/// in order and both numbers. `suspiciousCount` is stored as the auditor built it, not derived.
struct DylibAuditResult
{
    /// Launch items first, then applications, then loaded libraries.
    QList<DylibAuditItem> items;
    /// Distinct loaded library paths plus the environment items in `items`.
    qint64 totalLoadedDylibsScanned = 0;
    qint64 suspiciousCount = 0;

    /// The items whose `isSuspicious` is set, in the order of `items`.
    QList<DylibAuditItem> suspiciousItems() const;

    /// Members in field order; "items" always, also when empty.
    platform::JsonValue toJson() const;
    static DylibAuditResult fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const DylibAuditResult&, const DylibAuditResult&) = default;
};

size_t qHash(const DylibAuditResult& result, size_t seed = 0) noexcept;

} // namespace zelvix
