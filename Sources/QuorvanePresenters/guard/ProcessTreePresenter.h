#pragma once

#include "guard/PrivacyHubBadges.h"
#include "ProcessTreeNode.h"
#include "design/Tint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One process card.
struct ProcessCard
{
    qint32 pid = 0;
    QString name;
    /// "PID 412".
    QString pidText;
    bool isSuspicious = false;
    /// The warning triangle in red for a suspicious process, else "app.dashed" in the accent
    /// (drawn at 70 %).
    QString icon;
    Tint iconTint = Tint::accent;
    /// The executable's path; without one "(brak ścieżki)", or "not examined" when other
    /// users' programs cannot be read.
    QString pathText;
    /// Reveal and the reputation lookup show only with a path; the kill always.
    bool hasPath = false;
    /// The usage column shows with processor or memory use above 0.
    bool showsUsage = false;
    /// "CPU 12.3%", above 0 only; orange above 50, else the secondary style.
    std::optional<QString> cpuText;
    Tint cpuTint = Tint::secondary;
    /// "512 MB", from 1 MB; orange above 500, else the secondary style.
    std::optional<QString> memoryText;
    Tint memoryTint = Tint::secondary;
    /// "↑ launchd (1)", only with a parent name that is not empty.
    std::optional<QString> parentText;
    SignatureLabel signature;
    /// The signature's colour is drawn at 80 % for a trusted verdict.
    double signatureOpacity = 1;
    QStringList reasons;
    /// The arguments joined by single spaces, only when there are any.
    std::optional<QString> argumentsText;

    friend bool operator==(const ProcessCard&, const ProcessCard&) = default;
};

/// What the process tree section shows; the statistics run over the whole list.
struct ProcessTreeContent
{
    enum class ListState { empty, noSuspicious, cards };

    /// "Drzewo Procesów & Anomalie (120)", whatever the filter.
    QString title;
    bool isLoading = false;
    /// The anomalies badge, then the top processor and top memory badges when they apply.
    QList<HubStat> badges;
    /// "Łącznie RAM: 2048 MB", from 1 MB in all.
    std::optional<QString> totalMemoryText;
    /// The filter chip: its symbol and text, red while it keeps only suspicious processes.
    QString filterIcon;
    QString filterText;
    bool filterOn = false;
    /// "50 / 120".
    QString countText;
    ListState listState = ListState::empty;
    /// The empty card's text, which follows the audit.
    QString emptyText;
    /// "Other users' processes and sockets: not examined" when this run cannot read them.
    std::optional<QString> notExaminedText;
    /// "Żaden z 120 wykrytych procesów nie wykazuje anomalii."
    QString noSuspiciousText;
    QList<ProcessCard> cards;
};

/// The process tree card of the Guard privacy hub, as fixed Polish texts; figures in the C
/// locale's form ("12.3%") whatever the user's locale.
namespace ProcessTreePresenter {

inline constexpr qsizetype maxCards = 50;

/// `seesEveryUser`: whether this run could read every user's processes (else the section
/// and rows without a path say so).
ProcessTreeContent content(const QList<ProcessTreeNode>& nodes, bool isLoading, bool showOnlySuspicious,
                           bool seesEveryUser = true);
/// With the filter, every suspicious node; without it, the first 50.
QList<ProcessTreeNode> displayedNodes(const QList<ProcessTreeNode>& nodes, bool showOnlySuspicious);
QList<HubStat> statBadges(const QList<ProcessTreeNode>& nodes);
ProcessCard card(const ProcessTreeNode& node, bool seesEveryUser = true);
/// The expanded pid after a card's chevron: none when it was that card's pid, else its pid.
std::optional<qint32> toggledExpansion(std::optional<qint32> expanded, qint32 pid);

} // namespace ProcessTreePresenter

} // namespace zelvix
