/*
 * Turns the audited process list into display values for the process tree section. content() takes
 * the title, the badges and the memory total from the whole list, then lets displayedNodes()
 * choose the nodes that card() words one by one. The filter changes the chosen nodes, the count
 * and the chip, but not the statistics. Nothing is kept between calls, so toggling the filter or a
 * card means calling again with the new argument.
 */
#include "guard/ProcessTreePresenter.h"

#include "guard-texts/GuardKitTexts.h"
#include "guard/GuardVisibilityPresenter.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::ProcessTreePresenter {
namespace {

using platform::NumberFormat::integer;

QString percent(double value)
{
    return platform::NumberFormat::fixed(value, 1) + QLatin1Char('%');
}

QString megabytes(qint64 value)
{
    return integer(value) + QLatin1Char(' ') + t("byteCountMB"_key);
}

} // namespace

// The cap of maxCards applies only without the filter, and mid() returns a shorter list whole. The
// filter searches the full list, so a suspicious process in place 51 is missing from the
// unfiltered cards but appears once the filter is on.
QList<ProcessTreeNode> displayedNodes(const QList<ProcessTreeNode>& nodes, bool showOnlySuspicious)
{
    if (!showOnlySuspicious)
        return nodes.mid(0, maxCards);
    QList<ProcessTreeNode> suspicious;
    for (const ProcessTreeNode& node : nodes) {
        if (node.isSuspicious)
            suspicious.append(node);
    }
    return suspicious;
}

// One pass finds the anomaly count and both leaders. The pointers refer to elements of nodes,
// which stays unchanged while they are in use, and they remain null only for an empty list.
QList<HubStat> statBadges(const QList<ProcessTreeNode>& nodes)
{
    qsizetype anomalies = 0;
    const ProcessTreeNode* topCpu = nullptr;
    const ProcessTreeNode* topMemory = nullptr;
    for (const ProcessTreeNode& node : nodes) {
        anomalies += node.isSuspicious ? 1 : 0;
        // Only a strictly higher value replaces the candidate: of equals, the earlier wins.
        if (!topCpu || node.cpuUsage > topCpu->cpuUsage)
            topCpu = &node;
        if (!topMemory || node.memoryMB > topMemory->memoryMB)
            topMemory = &node;
    }
    QList<HubStat> badges{{QStringLiteral("exclamationmark.triangle.fill"), integer(anomalies),
                           t("guardProcessAnomalies"_key), anomalies > 0 ? Tint::red : Tint::green}};
    // The first node becomes the leader even with a use of 0, so this test keeps an idle list from
    // naming an arbitrary process. The badge's label is that process's name.
    if (topCpu && topCpu->cpuUsage > 0)
        badges.append({QStringLiteral("cpu"), percent(topCpu->cpuUsage), topCpu->name,
                       topCpu->cpuUsage > 80 ? Tint::orange : Tint::accent});
    // The same guard for memory, with 1 MB as the least figure worth a badge. Exactly 1024 keeps
    // the accent; 1025 turns orange.
    if (topMemory && topMemory->memoryMB >= 1)
        badges.append({QStringLiteral("memorychip"), megabytes(topMemory->memoryMB), topMemory->name,
                       topMemory->memoryMB > 1024 ? Tint::orange : Tint::accent});
    return badges;
}

ProcessCard card(const ProcessTreeNode& node, bool seesEveryUser)
{
    ProcessCard c;
    c.pid = node.pid;
    c.name = node.name;
    c.pidText = QStringLiteral("PID ") + integer(node.pid);
    c.isSuspicious = node.isSuspicious;
    c.icon =
        node.isSuspicious ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("app.dashed");
    c.iconTint = node.isSuspicious ? Tint::red : Tint::accent;
    c.hasPath = !node.executablePath.isEmpty();
    c.pathText = c.hasPath ? node.executablePath : GuardVisibilityPresenter::missingPathText(seesEveryUser);
    // Either figure is enough: a process with no processor use and 20 MB shows the column with the
    // memory text alone.
    c.showsUsage = node.cpuUsage > 0 || node.memoryMB > 0;
    // A card turns orange above 50, sooner than the top badge does above 80. A leader at 65
    // therefore has an orange card figure and an accent badge.
    if (node.cpuUsage > 0) {
        c.cpuText = QStringLiteral("CPU ") + percent(node.cpuUsage);
        c.cpuTint = node.cpuUsage > 50 ? Tint::orange : Tint::secondary;
    }
    // The card's limit is again the lower one: 700 MB is orange here but keeps the accent in the
    // top memory badge.
    if (node.memoryMB >= 1) {
        c.memoryText = megabytes(node.memoryMB);
        c.memoryTint = node.memoryMB > 500 ? Tint::orange : Tint::secondary;
    }
    // The parent's pid alone gives no line, since the text is built around the name.
    if (node.parentName && !node.parentName->isEmpty())
        c.parentText = QStringLiteral("↑ ") + *node.parentName + QStringLiteral(" (") + integer(node.ppid) +
                       QLatin1Char(')');
    c.signature = PrivacyHubBadges::signatureLabel(node.codeSignStatus);
    c.signatureOpacity = CodeSignStatuses::isTrusted(node.codeSignStatus) ? 0.8 : 1.0;
    c.reasons = GuardKitTexts::worded(node.suspiciousReasons);
    if (!node.arguments.isEmpty())
        c.argumentsText = node.arguments.join(QLatin1Char(' '));
    return c;
}

ProcessTreeContent content(const QList<ProcessTreeNode>& nodes, bool isLoading, bool showOnlySuspicious,
                           bool seesEveryUser)
{
    ProcessTreeContent c;
    c.notExaminedText = GuardVisibilityPresenter::otherUsersNote(seesEveryUser);
    c.title = t("guardProcessTreeTitle"_key, nodes.size());
    c.isLoading = isLoading;
    c.badges = statBadges(nodes);
    // Summed over nodes, not over the shown cards, so the total stays the same when the filter is
    // switched and includes processes beyond the cap.
    qint64 totalMemory = 0;
    for (const ProcessTreeNode& node : nodes)
        totalMemory += node.memoryMB;
    if (totalMemory >= 1)
        c.totalMemoryText = t("guardProcessTotalMemory"_key, megabytes(totalMemory));
    c.filterOn = showOnlySuspicious;
    c.filterIcon = showOnlySuspicious ? QStringLiteral("exclamationmark.triangle.fill")
                                      : QStringLiteral("exclamationmark.triangle");
    c.filterText =
        t(showOnlySuspicious ? "guardProcessOnlySuspicious"_key : "guardProcessAll"_key);
    // The count, the list state and the cards all come from this one selection, which keeps them
    // in step. With 120 nodes and no filter the count reads "50 / 120".
    const QList<ProcessTreeNode> shown = displayedNodes(nodes, showOnlySuspicious);
    c.countText = integer(shown.size()) + QStringLiteral(" / ") + integer(nodes.size());
    // An empty nodes list also makes shown empty, so it must be tested first, or an empty audit
    // would be reported as having no suspicious processes. The second case arises only with the
    // filter on, because without it a list with nodes yields at least one card.
    if (nodes.isEmpty())
        c.listState = ProcessTreeContent::ListState::empty;
    else if (shown.isEmpty())
        c.listState = ProcessTreeContent::ListState::noSuspicious;
    else
        c.listState = ProcessTreeContent::ListState::cards;
    // Both messages are filled in whatever the state; listState tells which of them applies.
    c.emptyText = t(isLoading ? "guardProcessLoading"_key : "guardProcessEmpty"_key);
    c.noSuspiciousText = t("guardProcessNoneSuspicious"_key, nodes.size());
    for (const ProcessTreeNode& node : shown)
        c.cards.append(card(node, seesEveryUser));
    return c;
}

// With 412 expanded, 412 gives none and 500 gives 500, so opening one card closes another.
std::optional<qint32> toggledExpansion(std::optional<qint32> expanded, qint32 pid)
{
    if (expanded && *expanded == pid)
        return std::nullopt;
    return pid;
}

} // namespace zelvix::ProcessTreePresenter
