#include "BrowserExtensionItem.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

QString BrowserExtensionItem::legacySafariDescription()
{
    return QStringLiteral("Starsze rozszerzenie Safari (.safariextz)");
}

platform::JsonValue BrowserExtensionItem::toJson() const
{
    platform::JsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("browser"), BrowserTypes::rawValue(browser)},
        {QStringLiteral("name"), name},
        {QStringLiteral("version"), version},
    };
    if (descriptionText)
        object.emplace_back(QStringLiteral("descriptionText"), *descriptionText);
    object.emplace_back(QStringLiteral("directoryURL"), GuardJson::urlText(directoryURL));
    object.emplace_back(QStringLiteral("permissions"), GuardJson::stringArray(permissions));
    object.emplace_back(QStringLiteral("hasFullWebAccess"), hasFullWebAccess);
    object.emplace_back(QStringLiteral("isSuspicious"), isSuspicious);
    object.emplace_back(QStringLiteral("suspiciousReasons"),
                        GuardJson::stringArray(GuardSentences::polish(suspiciousReasons)));
    object.emplace_back(QStringLiteral("suspiciousReasonSentences"), GuardSentences::toJson(suspiciousReasons));
    return object;
}

BrowserExtensionItem BrowserExtensionItem::fromJson(const QJsonValue& json,
                                                    const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return BrowserExtensionItem{
        .id = o.string(QStringLiteral("id")),
        .browser = o.enumeration(QStringLiteral("browser"), "BrowserType", &BrowserTypes::fromRawValue),
        .name = o.string(QStringLiteral("name")),
        .version = o.string(QStringLiteral("version")),
        .descriptionText = o.optionalString(QStringLiteral("descriptionText")),
        .directoryURL = o.url(QStringLiteral("directoryURL")),
        .permissions = o.stringArray(QStringLiteral("permissions")),
        .hasFullWebAccess = o.boolean(QStringLiteral("hasFullWebAccess")),
        .isSuspicious = o.boolean(QStringLiteral("isSuspicious")),
        .suspiciousReasons = GuardSentences::stored(o, QStringLiteral("suspiciousReasonSentences"),
                                                    QStringLiteral("suspiciousReasons")),
    };
}

size_t qHash(const BrowserExtensionItem& item, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(item.id)
        .add(item.browser)
        .add(item.name)
        .add(item.version)
        .add(item.descriptionText)
        .add(item.directoryURL)
        .add(item.permissions)
        .add(item.hasFullWebAccess)
        .add(item.isSuspicious)
        .add(GuardSentences::polish(item.suspiciousReasons))
        .result();
}

} // namespace zelvix
