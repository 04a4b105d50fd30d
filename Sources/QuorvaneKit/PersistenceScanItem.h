#pragma once

#include "FindingCategory.h"
#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "NativePath.h"

#include <QJsonValue>
#include <QMap>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// One place from which code starts itself, as the persistence scanner found it. `id` keys
/// the Guard allowlist and the baseline; it is not unique (one rule file reached through two
/// folders, one extension registered twice), so nothing may key a map by it and expect one
/// entry. Equality and hashing cover all twelve fields in order.
struct PersistenceScanItem
{
    /// Fixed per location: the file or bundle path, "crontab:line", "plist:HookKey",
    /// "app:DYLD_INSERT", "SystemExtension:<id>" or "PluginKit:<id>".
    QString id;
    /// The kit's sentence naming the entry ("Usługa systemd: %@"), or a label or file name as
    /// plain text.
    GuardSentence name;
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
    /// The rules' reasons as the kit's sentences, in the order the rules fired; repeats allowed.
    QList<GuardSentence> suspiciousReasons;
    /// A few raw values, keys per location.
    QMap<QString, QString> rawMetadata;
    /// The bytes of `id` when it names a file whose name is not UTF-8 (`id` then shows them with
    /// U+FFFD, as a sibling named that way would); absent for an id that is exact text. Stored
    /// beside the id as "idBytes", base64, only then.
    std::optional<platform::NativePath> nativeId;
    /// SHA-256 (hex) of what the entry runs, as the scanner read it: a file entry's content with
    /// comments, blank lines and the spaces around each line left out (a binary file's bytes),
    /// else the entry's own line. Not coded and not compared: a record read back has none.
    QString contentDigest;

    bool isSuspicious() const { return !suspiciousReasons.isEmpty(); }
    /// What trusting the entry keeps: its place and the digest of what it runs, so a changed
    /// entry is judged again ("<id>#sha256=<digest>").
    QString trustKey() const;
    /// Whether an allowlist entry has the form of `trustKey()`; any other names a place alone,
    /// as entries once were trusted.
    static bool isTrustKey(const QString& allowlistEntry);

    /// `id` as a text no entry of another file shares: the id itself when it is exact text, else
    /// the "file:" URL of its bytes. What the baseline keys and compares entries by.
    QString identity() const;

    /// Members in field order ("idBytes" after "id" when `nativeId` is set, "nameSentence" after
    /// "name" and "suspiciousReasonSentences" after "suspiciousReasons", which keep the Polish
    /// texts for the earlier readers); absent `configurationURL`, `executableURL` and `label` left
    /// out, `rawMetadata` in key order. A record without the sentences has its name and reasons
    /// read back from the Polish texts once.
    platform::JsonValue toJson() const;
    static PersistenceScanItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const PersistenceScanItem& a, const PersistenceScanItem& b);
};

size_t qHash(const PersistenceScanItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
