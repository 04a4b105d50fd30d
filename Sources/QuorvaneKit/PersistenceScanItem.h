#pragma once

#include "FindingCategory.h"
#include "GuardDecodingContext.h"
#include "JsonValue.h"

#include <QJsonValue>
#include <QMap>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// One place from which code starts itself, as the persistence scanner found it. `id` keys
/// the Guard allowlist and the baseline; it is not unique (one rule file reached through two
/// folders, one extension registered twice), so nothing may key a map by it and expect one
/// entry. Equality and hashing cover all eleven fields in order.
struct PersistenceScanItem
{
    /// Fixed per location: the file or bundle path, "crontab:line", "plist:HookKey",
    /// "app:DYLD_INSERT", "SystemExtension:<id>" or "PluginKit:<id>".
    QString id;
    QString name;
    FindingCategory category = FindingCategory::userLaunchAgent;
    /// The file that declares the entry (property list, crontab, script, bundle).
    std::optional<QUrl> configurationURL;
    /// What the entry starts, where known.
    std::optional<QUrl> executableURL;
    std::optional<QString> label;
    QStringList arguments;
    bool runAtLoad = false;
    /// The entry points at something that is not on disk.
    bool isOrphaned = false;
    /// Polish reasons in the order the rules fired; repeats allowed.
    QStringList suspiciousReasons;
    /// A few raw values, keys per location.
    QMap<QString, QString> rawMetadata;

    bool isSuspicious() const { return !suspiciousReasons.isEmpty(); }

    /// Members in field order; absent `configurationURL`, `executableURL` and `label` left
    /// out, `rawMetadata` in key order.
    platform::JsonValue toJson() const;
    static PersistenceScanItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const PersistenceScanItem&, const PersistenceScanItem&) = default;
};

size_t qHash(const PersistenceScanItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
