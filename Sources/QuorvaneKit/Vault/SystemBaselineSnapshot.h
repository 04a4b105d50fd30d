#pragma once

#include "CodeSignStatus.h"
#include "GuardDecodingContext.h"
#include "JsonValue.h"
#include "PersistenceScanItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QUuid>

namespace zelvix {

/// A saved picture of every persistence entry at one moment, with the digest and the
/// signature verdict of each entry's file (its executable, else its configuration file),
/// keyed by the entry's `id` (the last entry of a repeated id wins). Stored as
/// "guard_baseline.json".
struct SystemBaselineSnapshot
{
    QUuid id;
    QDateTime createdAt;
    QString hostName;
    QString osVersion;
    /// Every entry handed in, in order, also those without a file.
    QList<PersistenceScanItem> items;
    /// Lower-case hexadecimal SHA-256 per entry whose file existed and could be read.
    QMap<QString, QString> fileHashes;
    /// The verdict per entry whose file existed.
    QMap<QString, CodeSignStatus> codeSigningStatuses;

    /// Members in field order, `createdAt` in reference seconds, maps in key order.
    platform::JsonValue toJson() const;
    /// All seven keys required.
    static SystemBaselineSnapshot fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    /// The file's bytes: compact, "/" escaped.
    QByteArray fileContents() const;
    static SystemBaselineSnapshot fromFile(const QByteArray& contents);

    friend bool operator==(const SystemBaselineSnapshot&, const SystemBaselineSnapshot&) = default;
};

} // namespace zelvix
