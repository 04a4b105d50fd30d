/*
 * Carries a socket record to and from JSON and hashes it. The reasons take the most care, since
 * they are written twice, as one joined text and as structured sentences. Both forms keep three
 * cases apart: no list, an empty list and a filled one. `reasonsOf` restores them for `fromJson`,
 * and the joined text from `suspiciousReason` also feeds the hash.
 */
#include "NetworkConnectionItem.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

std::optional<QString> NetworkConnectionItem::suspiciousReason() const
{
    if (!suspiciousReasons)
        return std::nullopt;
    // An empty list joins to an empty text that is still present; the reasons "A." and "B." give
    // "A. B.".
    return GuardSentences::polish(*suspiciousReasons).join(QLatin1Char(' '));
}

platform::JsonValue NetworkConnectionItem::toJson() const
{
    platform::JsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("pid"), pid},
        {QStringLiteral("processName"), processName},
        {QStringLiteral("executablePath"), executablePath},
        {QStringLiteral("protocolType"), NetworkSocketProtocols::rawValue(protocolType)},
        {QStringLiteral("localAddress"), localAddress},
        {QStringLiteral("localPort"), qint64(localPort)},
    };
    // Address and port are tested separately, so a record can carry one without the other.
    if (remoteAddress)
        object.emplace_back(QStringLiteral("remoteAddress"), *remoteAddress);
    if (remotePort)
        object.emplace_back(QStringLiteral("remotePort"), qint64(*remotePort));
    object.emplace_back(QStringLiteral("state"), NetworkSocketStates::rawValue(state));
    object.emplace_back(QStringLiteral("codeSignStatus"), CodeSignStatuses::rawValue(codeSignStatus));
    object.emplace_back(QStringLiteral("isSuspicious"), isSuspicious);
    if (suspiciousReasons) {
        // The dereference holds because `suspiciousReason` returns none only when
        // `suspiciousReasons` is none, which the condition above rules out.
        object.emplace_back(QStringLiteral("suspiciousReason"), *suspiciousReason());
        object.emplace_back(QStringLiteral("suspiciousReasonSentences"), GuardSentences::toJson(*suspiciousReasons));
    }
    object.emplace_back(QStringLiteral("verdict"), NetworkFirewallVerdicts::rawValue(verdict));
    return object;
}

namespace {

// A record of the earlier form kept only the joined Polish text: it is read back once as one
// sentence, an empty text as no reason.
std::optional<QList<GuardSentence>> reasonsOf(const GuardJsonObject& o)
{
    // The joined text decides whether there are reasons; without it the sentences are not looked
    // at.
    const std::optional<QString> joined = o.optionalString(QStringLiteral("suspiciousReason"));
    if (!joined)
        return std::nullopt;
    // Tried before the joined text, which no longer shows where one reason ends and the next
    // begins.
    if (std::optional<QList<GuardSentence>> reasons =
            GuardSentences::storedUnder(o, QStringLiteral("suspiciousReasonSentences")))
        return reasons;
    // `toJson` writes an empty list as an empty text. Passed to the line below, that text would
    // come back as a list of one sentence, not an empty list.
    if (joined->isEmpty())
        return QList<GuardSentence>{};
    // Several reasons joined in such a record come back as a single sentence, plain if the whole
    // text matches no phrase.
    return QList<GuardSentence>{GuardSentence::fromPolish(*joined)};
}

} // namespace

NetworkConnectionItem NetworkConnectionItem::fromJson(const QJsonValue& json,
                                                      const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return NetworkConnectionItem{
        .id = o.string(QStringLiteral("id")),
        .pid = o.int32(QStringLiteral("pid")),
        .processName = o.string(QStringLiteral("processName")),
        .executablePath = o.string(QStringLiteral("executablePath")),
        .protocolType = o.enumeration(QStringLiteral("protocolType"), "NetworkSocketProtocol",
                                      &NetworkSocketProtocols::fromRawValue),
        .localAddress = o.string(QStringLiteral("localAddress")),
        .localPort = o.integer(QStringLiteral("localPort")),
        .remoteAddress = o.optionalString(QStringLiteral("remoteAddress")),
        .remotePort = o.optionalInteger(QStringLiteral("remotePort")),
        .state =
            o.enumeration(QStringLiteral("state"), "NetworkSocketState", &NetworkSocketStates::fromRawValue),
        .codeSignStatus = o.enumeration(QStringLiteral("codeSignStatus"), "CodeSignStatus",
                                        &CodeSignStatuses::fromRawValue),
        .isSuspicious = o.boolean(QStringLiteral("isSuspicious")),
        .suspiciousReasons = reasonsOf(o),
        .verdict = o.enumeration(QStringLiteral("verdict"), "NetworkFirewallVerdict",
                                 &NetworkFirewallVerdicts::fromRawValue),
    };
}

// The reasons enter as their joined text. Equal items have equal text, so they hash alike; the
// plain reasons "A" and "B" hash like the single plain reason "A B", and equality still tells
// those apart.
size_t qHash(const NetworkConnectionItem& item, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(item.id)
        .add(item.pid)
        .add(item.processName)
        .add(item.executablePath)
        .add(item.protocolType)
        .add(item.localAddress)
        .add(item.localPort)
        .add(item.remoteAddress)
        .add(item.remotePort)
        .add(item.state)
        .add(item.codeSignStatus)
        .add(item.isSuspicious)
        .add(item.suspiciousReason())
        .add(item.verdict)
        .result();
}

} // namespace zelvix
