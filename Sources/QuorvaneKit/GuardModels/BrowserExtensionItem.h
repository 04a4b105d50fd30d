#pragma once

#include "BrowserType.h"
#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"

#include <QJsonValue>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// One installed extension of one web browser. Identified by `id` alone (the browser's own
/// identifier, which may recur in another browser); equality covers all ten fields, lists in order.
struct BrowserExtensionItem
{
    QString id;
    BrowserType browser = BrowserType::safari;
    QString name;
    /// "1.0" when the extension states none.
    QString version;
    std::optional<QString> descriptionText;
    /// Where the scanner found the extension (manifest folder, profile folder or file).
    QUrl directoryURL;
    QStringList permissions;
    bool hasFullWebAccess = false;
    bool isSuspicious = false;
    /// The scanner's reasons, in the order found.
    QList<GuardSentence> suspiciousReasons;

    /// The description the scanner gives a legacy Safari extension, which has no manifest to
    /// describe it (screens show their own words for it).
    static QString legacySafariDescription();

    /// Members in field order; "descriptionText" only when present, lists always; the reasons'
    /// Polish texts under "suspiciousReasons", their kinds and values under "suspiciousReasonSentences".
    platform::JsonValue toJson() const;
    static BrowserExtensionItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const BrowserExtensionItem&, const BrowserExtensionItem&) = default;
};

size_t qHash(const BrowserExtensionItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
