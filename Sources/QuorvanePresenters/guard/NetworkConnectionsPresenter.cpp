/*
 * Turns the monitor's socket list into display values for the network section. content() reads the
 * whole list for the title and the badge counts, then passes the leading sockets to card(), which
 * words and tints one connection. The functions keep no state between calls, so a changed list
 * needs a new call to content(). toggledExpansion() likewise returns the next expanded id, which
 * the caller has to store.
 */
#include "guard/NetworkConnectionsPresenter.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "guard/GuardVisibilityPresenter.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::NetworkConnectionsPresenter {
namespace {

using platform::NumberFormat::integer;

QString endpoint(const QString& address, qint64 port)
{
    return address + QLatin1Char(':') + integer(port);
}

} // namespace

Tint verdictTint(NetworkFirewallVerdict verdict)
{
    switch (verdict) {
    case NetworkFirewallVerdict::trustedSystem:
        return Tint::accent;
    case NetworkFirewallVerdict::trustedDeveloper:
        return Tint::green;
    case NetworkFirewallVerdict::untrustedAlert:
        return Tint::yellow;
    case NetworkFirewallVerdict::suspiciousThreat:
        return Tint::red;
    }
    // Reached by a value that matches no case above. Because the switch has no default, a compiler
    // can warn when an enumerator is added without a tint.
    return Tint::yellow;
}

NetworkConnectionCard card(const NetworkConnectionItem& item)
{
    NetworkConnectionCard c;
    c.id = item.id;
    c.isSuspicious = item.isSuspicious;
    c.icon = item.isSuspicious ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("network");
    c.verdictTint = verdictTint(item.verdict);
    c.verdictLabel = GuardKindNames::of(item.verdict);
    c.processName = item.processName;
    c.pidText = QStringLiteral("PID ") + integer(item.pid);
    c.protocolText = NetworkSocketProtocols::rawValue(item.protocolType);
    c.protocolTint = item.protocolType == NetworkSocketProtocol::tcp ? Tint::accent : Tint::orange;
    c.localText = endpoint(item.localAddress, item.localPort);
    // Tests that both values are set, not what they hold: an address "*" with port 0 still gives
    // "*:0".
    if (item.remoteAddress && item.remotePort)
        c.remoteText = endpoint(*item.remoteAddress, *item.remotePort);
    c.remoteTint = item.isSuspicious ? Tint::red : Tint::secondary;
    c.stateText = NetworkSocketStates::rawValue(item.state);
    // The port plays no part here, so a socket with a remote address but no remote port has a
    // block host while remoteText stays unset.
    if (item.remoteAddress && !item.remoteAddress->isEmpty() && *item.remoteAddress != QLatin1String("*")) {
        c.blockHost = item.remoteAddress;
        c.blockToolTip = t("guardBlockHostToolTip"_key, *item.remoteAddress);
    }
    c.executablePath = item.executablePath;
    c.signature = PrivacyHubBadges::signatureLabel(item.codeSignStatus);
    if (item.suspiciousReasons && !item.suspiciousReasons->isEmpty())
        c.reason = GuardKitTexts::worded(*item.suspiciousReasons).join(QLatin1Char(' '));
    return c;
}

NetworkConnectionsContent content(const QList<NetworkConnectionItem>& sockets, bool isLoading,
                                  bool seesEveryUser)
{
    NetworkConnectionsContent c;
    c.notExaminedText = GuardVisibilityPresenter::otherUsersNote(seesEveryUser);
    c.title = t("guardConnectionsTitle"_key, sockets.size());
    c.isLoading = isLoading;
    qsizetype suspicious = 0;
    qsizetype listening = 0;
    qsizetype established = 0;
    // The three counts are independent: a suspicious listening socket adds to two of them, so
    // their sum need not equal the title's total.
    for (const NetworkConnectionItem& item : sockets) {
        suspicious += item.isSuspicious ? 1 : 0;
        listening += item.state == NetworkSocketState::listen ? 1 : 0;
        established += item.state == NetworkSocketState::established ? 1 : 0;
    }
    c.badges = {
        {QStringLiteral("exclamationmark.triangle.fill"), integer(suspicious),
         t("guardConnectionsSuspicious"_key), suspicious > 0 ? Tint::red : Tint::green},
        {QStringLiteral("ear.fill"), integer(listening), t("guardConnectionsListening"_key),
         Tint::orange},
        {QStringLiteral("link"), integer(established), t("guardConnectionsEstablished"_key),
         Tint::accent},
    };
    // Cards stop at maxCards while the title and badges cover the whole list. With 45 sockets the
    // title says 45 and 30 cards follow; a suspicious socket in place 31 is counted in the red
    // badge but has no card.
    for (qsizetype i = 0; i < sockets.size() && i < maxCards; ++i)
        c.cards.append(card(sockets[i]));
    c.emptyText = t(isLoading ? "guardConnectionsLoading"_key : "guardConnectionsEmpty"_key);
    return c;
}

// At most one id is expanded at a time: with "a" expanded, "a" again gives none and "b" gives "b",
// which replaces "a".
std::optional<QString> toggledExpansion(const std::optional<QString>& expanded, const QString& id)
{
    if (expanded && *expanded == id)
        return std::nullopt;
    return id;
}

} // namespace zelvix::NetworkConnectionsPresenter
