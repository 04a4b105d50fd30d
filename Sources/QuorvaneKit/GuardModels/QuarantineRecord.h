#pragma once

#include "FindingCategory.h"
#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "NativePath.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QUrl>
#include <QUuid>

namespace zelvix {

/// One item of the quarantine vault: which file was isolated, from where, where it lies now,
/// what it looked like before and why. Stored beside the file as "metadata.json".
/// Identified by `id`, whose upper-case text also names the item's folder.
struct QuarantineRecord
{
    QUuid id;
    /// Where the file was; restoring moves it back here.
    QUrl originalURL;
    /// The isolated file: the item folder's "payload_" followed by the original name.
    QUrl vaultURL;
    QDateTime quarantinedAt;
    /// Bytes before isolation; 0 when unreadable.
    qint64 fileSizeBytes = 0;
    /// Permission bits before isolation (420, octal 644, when unreadable); set again on restore.
    qint64 originalPosixPermissions = 420;
    /// Recorded only; restoring does not change the owner.
    quint32 originalOwnerUID = 0;
    quint32 originalOwnerGID = 0;
    /// 64 lower-case hex digits, or "unknown" when the digest failed.
    QString sha256;
    /// The finding's title when a finding is quarantined, in the kit's Polish (what exports and
    /// the previous release's vault read).
    QString threatName;
    /// The same title as its kind and values, which the screens word in the interface language
    /// ("threatSentence"). None in a record stored before it was kept: the vault's listing reads
    /// it from `threatName` once and stores it (`withThreatSentence`).
    std::optional<GuardSentence> threatSentence;
    FindingCategory category = FindingCategory::userLaunchAgent;
    /// The bytes of `originalURL`'s path when they are not UTF-8, so its text cannot carry
    /// them; empty otherwise. Stored beside it as "originalURLBytes" (base64).
    platform::NativePath originalNativePath;
    /// The same for `vaultURL` ("vaultURLBytes").
    platform::NativePath vaultNativePath;
    /// The vault's seal over the fields a restore acts on (`VaultSeal`), stored as "seal";
    /// empty in a record written before records were sealed.
    QString seal;

    /// This record with `threatSentence` set: kept when present, else read from `threatName`.
    QuarantineRecord withThreatSentence() const;
    /// The threat's sentence as `withThreatSentence` gives it: what screens and the report word.
    GuardSentence threat() const;

    /// The path to act on: the stored bytes when there are any, else the URL's own path.
    platform::NativePath originalPath() const;
    platform::NativePath vaultPath() const;

    /// Members in field order, dates in `dateForm`; the two byte keys only when there are bytes,
    /// the seal only when there is one.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static QuarantineRecord fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    /// The bytes of the item's "metadata.json": pretty-printed, keys sorted, "/" escaped,
    /// `quarantinedAt` as ISO 8601 UTC text with whole seconds ("2025-03-14T09:26:53Z").
    QByteArray metadataFileContents() const;
    /// Reads "metadata.json"; every key required, dates as ISO 8601 text only.
    static QuarantineRecord fromMetadataFile(const QByteArray& contents);

    friend bool operator==(const QuarantineRecord&, const QuarantineRecord&) = default;
};

size_t qHash(const QuarantineRecord& record, size_t seed = 0) noexcept;

} // namespace zelvix
