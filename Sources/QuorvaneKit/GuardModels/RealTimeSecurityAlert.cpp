/*
 * Builds the real-time alerts and converts them to and from JSON. Three factory functions take the
 * id, the time and the facts from the caller and fix the phrases, the category and whether
 * quarantine is offered; only the installer alert takes its severity from outside. Title and
 * message are each written twice, as Polish text and as a sentence, and are read back through
 * GuardSentence::stored, which is given both keys.
 */
#include "RealTimeSecurityAlert.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"
#include "GuardPhrase.h"

namespace zelvix {

platform::JsonValue RealTimeSecurityAlert::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonObject object{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("timestamp"), platform::JsonWriter::date(timestamp, dateForm)},
        {QStringLiteral("title"), title.polish()},
        {QStringLiteral("message"), message.polish()},
        {QStringLiteral("titleSentence"), title.toJson()},
        {QStringLiteral("messageSentence"), message.toJson()},
    };
    // The optional URL sits in the middle of the field order, so the three members after it are
    // appended separately instead of standing in the initialiser above.
    if (targetURL)
        object.emplace_back(QStringLiteral("targetURL"), GuardJson::urlText(*targetURL));
    object.emplace_back(QStringLiteral("category"), FindingCategories::rawValue(category));
    object.emplace_back(QStringLiteral("severity"), ThreatSeverities::rawValue(severity));
    object.emplace_back(QStringLiteral("canQuarantine"), canQuarantine);
    return object;
}

RealTimeSecurityAlert RealTimeSecurityAlert::fromJson(const QJsonValue& json,
                                                      const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return RealTimeSecurityAlert{
        .id = o.uuid(QStringLiteral("id")),
        .timestamp = o.date(QStringLiteral("timestamp")),
        .title = GuardSentence::stored(o, QStringLiteral("titleSentence"), QStringLiteral("title")),
        .message = GuardSentence::stored(o, QStringLiteral("messageSentence"), QStringLiteral("message")),
        .targetURL = o.optionalUrl(QStringLiteral("targetURL")),
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
        .severity =
            o.enumeration(QStringLiteral("severity"), "ThreatSeverity", &ThreatSeverities::fromRawValue),
        .canQuarantine = o.boolean(QStringLiteral("canQuarantine")),
    };
}

size_t qHash(const RealTimeSecurityAlert& alert, size_t seed) noexcept
{
    // Title and message enter by their Polish text alone. Alerts that differ only in a sentence's
    // kind or values may share a hash; operator== still tells them apart.
    return GuardHasher(seed)
        .add(alert.id)
        .add(alert.timestamp)
        .add(alert.title.polish())
        .add(alert.message.polish())
        .add(alert.targetURL)
        .add(alert.category)
        .add(alert.severity)
        .add(alert.canQuarantine)
        .result();
}

namespace RealTimeSecurityAlerts {
namespace {

// The last path component, a trailing "/" ignored (a bundle is a folder).
QString lastPathComponent(const QUrl& url)
{
    QString path = url.path(QUrl::FullyDecoded);
    // The size check keeps a lone "/" from being chopped to nothing. "/Applications/Tool.app/"
    // becomes "/Applications/Tool.app", which then yields "Tool.app".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/tmp/a.pkg" the last slash is at 4, so the name starts at 5. Text without a slash, an
    // empty path included, is returned whole, and so is "/", whose remainder after the slash would
    // be empty.
    return slash < 0 || path.size() == 1 ? path : path.mid(slash + 1);
}

} // namespace

RealTimeSecurityAlert threatDetected(const QUuid& id, const QDateTime& timestamp, const QUrl& file)
{
    // The message shows only the file's name, while targetURL keeps the full location that a later
    // quarantine needs.
    return RealTimeSecurityAlert{
        .id = id,
        .timestamp = timestamp,
        .title = GuardSentence::of(GuardPhraseKind::alertThreatTitle),
        .message = GuardSentence::of(GuardPhraseKind::alertThreatMessage, {lastPathComponent(file)}),
        .targetURL = file,
        .category = FindingCategory::userLaunchAgent,
        .severity = ThreatSeverity::high,
        .canQuarantine = true,
    };
}

RealTimeSecurityAlert suspiciousInstaller(const QUuid& id, const QDateTime& timestamp, const QUrl& package,
                                          ThreatSeverity severity, const QList<GuardSentence>& reasons)
{
    // value(0, ...) supplies an empty plain sentence when `reasons` is empty, where indexing the
    // list would be out of range. The first reason is passed on as a sentence, not flattened to
    // text, so it keeps its kind and values; later reasons are not used.
    return RealTimeSecurityAlert{
        .id = id,
        .timestamp = timestamp,
        .title = GuardSentence::of(GuardPhraseKind::alertInstallerTitle),
        .message = GuardSentence::withValues(GuardPhraseKind::alertInstallerMessage,
                                             {GuardSentence::plain(lastPathComponent(package)),
                                              reasons.value(0, GuardSentence::plain(QString()))}),
        .targetURL = package,
        .category = FindingCategory::malwareSignature,
        .severity = severity,
        .canQuarantine = true,
    };
}

RealTimeSecurityAlert deviceAccess(const QUuid& id, const QDateTime& timestamp, PrivacyDeviceType device,
                                   const QString& deviceName, const GuardSentence& processName)
{
    // Made once so that title and message name the device alike. A camera with a blank name gives
    // "Kamera"; a microphone gives "Mikrofon" whatever `deviceName` holds.
    const QString label = PrivacyDeviceTypes::deviceLabel(device, deviceName);
    // The value order matters to the phrase: the process comes first, then the device. The process
    // stays a sentence, so a label of the kit's keeps its kind instead of becoming plain text.
    return RealTimeSecurityAlert{
        .id = id,
        .timestamp = timestamp,
        .title = GuardSentence::of(GuardPhraseKind::alertDeviceTitle, {label}),
        .message = GuardSentence{.kind = GuardPhraseKind::alertDeviceMessage,
                                 .text = {},
                                 .values = {processName, GuardSentence::plain(label)}},
        .targetURL = std::nullopt,
        .category = FindingCategory::hardwareAccessPrivacy,
        .severity = ThreatSeverity::medium,
        .canQuarantine = false,
    };
}

} // namespace RealTimeSecurityAlerts

} // namespace zelvix
