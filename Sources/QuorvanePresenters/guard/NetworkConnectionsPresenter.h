#pragma once

#include "NetworkConnectionItem.h"
#include "guard/PrivacyHubBadges.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One connection card.
struct NetworkConnectionCard
{
    /// The socket's id ("412_5000_0"), which two sockets of one listing may share: the cards
    /// are keyed by their place, and a card is expanded when the expanded id is its id.
    QString id;
    bool isSuspicious = false;
    /// "exclamationmark.triangle.fill" for a suspicious connection, else "network", in the
    /// verdict's tint.
    QString icon;
    Tint verdictTint = Tint::accent;
    /// The verdict's raw value.
    QString verdictLabel;
    QString processName;
    /// "PID 412".
    QString pidText;
    /// "TCP" in the accent or "UDP" in orange.
    QString protocolText;
    Tint protocolTint = Tint::accent;
    /// "127.0.0.1:5000".
    QString localText;
    /// "93.184.216.34:443", only with both a remote address and a remote port; red for a
    /// suspicious connection, else the secondary style.
    std::optional<QString> remoteText;
    Tint remoteTint = Tint::secondary;
    /// The state's raw value ("ESTABLISHED").
    QString stateText;
    /// The block button's host: the remote address as it is, when present, not empty and
    /// not "*".
    std::optional<QString> blockHost;
    /// "Dodaj … do czarnej listy (/etc/hosts)".
    QString blockToolTip;
    /// The program's path; the reveal button and the details' path line show only with one.
    QString executablePath;
    SignatureLabel signature;
    /// The monitor's reason, when present and not empty.
    std::optional<QString> reason;

    friend bool operator==(const NetworkConnectionCard&, const NetworkConnectionCard&) = default;
};

/// What the network section shows above its blocked hosts.
struct NetworkConnectionsContent
{
    /// "Połączenia Sieciowe & Blokada IP (45)": over the whole list.
    QString title;
    bool isLoading = false;
    /// Suspicious, listening and established, counted over the whole list.
    QList<HubStat> badges;
    /// The first 30 connections, in the monitor's order.
    QList<NetworkConnectionCard> cards;
    /// The empty card's text while there is no connection; it follows the refresh.
    QString emptyText;
    /// "Other users' processes and sockets: not examined" when this run cannot see them.
    std::optional<QString> notExaminedText;
};

/// The network connections card of the Guard privacy hub, as fixed Polish texts.
namespace NetworkConnectionsPresenter {

inline constexpr qsizetype maxCards = 30;

/// `seesEveryUser`: whether this run could see every user's sockets.
NetworkConnectionsContent content(const QList<NetworkConnectionItem>& sockets, bool isLoading,
                                  bool seesEveryUser = true);
NetworkConnectionCard card(const NetworkConnectionItem& item);
Tint verdictTint(NetworkFirewallVerdict verdict);
/// The expanded id after a card's chevron: none when it was that card's id, else its id.
std::optional<QString> toggledExpansion(const std::optional<QString>& expanded, const QString& id);

} // namespace NetworkConnectionsPresenter

} // namespace zelvix
