/*
 * Decides what a process row shows from its flags: one status badge, the buttons, the second line
 * and the look of the quit button. A badge is chosen first and then mapped to a name, symbol and
 * text by separate switches, which have to be extended together when a badge is added. The
 * functions keep no state, so equal flags give an equal row.
 */
#include "details/ProcessDetailRowPresenter.h"

#include "texts/Text.h"

namespace zelvix::ProcessDetailRowPresenter {

ProcessStatusBadge statusBadge(const ProcessRowFlags& flags)
{
    // A row has room for one badge, so the order of these tests is the priority: a paused process
    // that is also a leak suspect shows the leak badge, and paused appears only when nothing above
    // applies.
    if (flags.isUnresponsive)
        return ProcessStatusBadge::Unresponsive;
    if (flags.isZombie)
        return ProcessStatusBadge::Zombie;
    if (flags.isLeakSuspect)
        return ProcessStatusBadge::Leak;
    if (flags.isThreadBloated)
        return ProcessStatusBadge::ThreadBloat;
    if (flags.isPaused)
        return ProcessStatusBadge::Paused;
    return ProcessStatusBadge::None;
}

QString statusBadgeName(ProcessStatusBadge badge)
{
    switch (badge) {
    case ProcessStatusBadge::Unresponsive: return QStringLiteral("unresponsive");
    case ProcessStatusBadge::Zombie: return QStringLiteral("zombie");
    case ProcessStatusBadge::Leak: return QStringLiteral("leak");
    case ProcessStatusBadge::ThreadBloat: return QStringLiteral("threadBloat");
    case ProcessStatusBadge::Paused: return QStringLiteral("paused");
    case ProcessStatusBadge::None: break;
    }
    return {};
}

QString statusBadgeSymbol(ProcessStatusBadge badge)
{
    switch (badge) {
    case ProcessStatusBadge::Unresponsive: return QStringLiteral("exclamationmark.circle.fill");
    case ProcessStatusBadge::Zombie: return QStringLiteral("bolt.slash.fill");
    case ProcessStatusBadge::Leak: return QStringLiteral("exclamationmark.triangle.fill");
    case ProcessStatusBadge::ThreadBloat: return QStringLiteral("point.3.connected.trianglepath.dotted");
    // Paused has no symbol and shares the empty result with None, though it does have a name and a
    // text; an empty symbol therefore doesn't mean that there is no badge.
    case ProcessStatusBadge::Paused:
    case ProcessStatusBadge::None: break;
    }
    return {};
}

QString statusBadgeText(ProcessStatusBadge badge)
{
    switch (badge) {
    case ProcessStatusBadge::Unresponsive: return t("notResponding"_key);
    case ProcessStatusBadge::Zombie: return t("processZombieStatus"_key);
    case ProcessStatusBadge::Leak: return t("memoryLeakSuspectTag"_key);
    case ProcessStatusBadge::ThreadBloat: return t("processThreadBloatTag"_key);
    case ProcessStatusBadge::Paused: return t("processPausedStatus"_key);
    case ProcessStatusBadge::None: break;
    }
    return {};
}

ProcessRowButtons buttons(const ProcessRowFlags& flags)
{
    ProcessRowButtons b;
    // Needs a handler, permission to quit, and a process that is neither paused nor a zombie.
    b.rejuvenate = flags.hasRejuvenate && flags.canQuit && !flags.isPaused && !flags.isZombie;
    b.efficiency = flags.hasToggleEfficiency && flags.canQuit && !flags.isPaused;
    // Doesn't look at isPaused, so the toggle stays on a paused row and can resume it; the two
    // buttons above disappear there.
    b.pause = flags.hasTogglePause && flags.canQuit;
    // Protected processes can still be inspected.
    b.inspect = flags.hasInspect;
    // The one button that depends on canQuit alone, with no handler flag of its own.
    b.quit = flags.canQuit;
    return b;
}

ProcessDetailLine detailLine(const QString& subDetail, const ProcessRowFlags& flags)
{
    ProcessDetailLine d;
    d.subDetail = !subDetail.isEmpty();
    d.efficiencyBadge = flags.isEfficiencyMode;
    d.guardianBadge = flags.isProtectedByGuardian;
    // Computed last from the three parts, so the line exists exactly when one of them has
    // something to show. An empty detail with efficiency mode on still gives a line.
    d.line = d.subDetail || d.efficiencyBadge || d.guardianBadge;
    return d;
}

ProcessQuitLook quitLook(bool isUnresponsive, bool isHovered)
{
    // Unresponsive comes before hover, so pointing at the button doesn't replace its warning look.
    if (isUnresponsive)
        return ProcessQuitLook::Unresponsive;
    return isHovered ? ProcessQuitLook::Hovered : ProcessQuitLook::Plain;
}

QString quitText(bool isUnresponsive, const QString& actionLabel)
{
    // Uses the same flag as quitLook, so the force quit text and the unresponsive look appear
    // together; otherwise the caller's label is passed through unchanged.
    return isUnresponsive ? t("forceQuit"_key) : actionLabel;
}

} // namespace zelvix::ProcessDetailRowPresenter
