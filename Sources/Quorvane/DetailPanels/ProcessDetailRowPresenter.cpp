/*
 * Turns the flags of one process row into what the table draws: one badge, a set of buttons, the
 * parts of the detail line, and the look and wording of the quit button. The functions keep no
 * state and don't call each other. A caller feeds the result of statusBadge or quitLook to the
 * matching name function to get its string.
 */
#include "ProcessDetailRowPresenter.h"

#include "Text.h"

namespace zelvix::ProcessDetailRowPresenter {

ProcessStatusBadge statusBadge(const ProcessRowFlags& flags)
{
    // The order of these checks is the badge's priority, as several flags may be set at once: a
    // paused leak suspect shows leak, not paused.
    if (flags.isUnresponsive)
        return ProcessStatusBadge::unresponsive;
    if (flags.isZombie)
        return ProcessStatusBadge::zombie;
    if (flags.isLeakSuspect)
        return ProcessStatusBadge::leak;
    if (flags.isThreadBloated)
        return ProcessStatusBadge::threadBloat;
    if (flags.isPaused)
        return ProcessStatusBadge::paused;
    return ProcessStatusBadge::none;
}

QString statusBadgeName(ProcessStatusBadge badge)
{
    switch (badge) {
    case ProcessStatusBadge::unresponsive: return QStringLiteral("unresponsive");
    case ProcessStatusBadge::zombie: return QStringLiteral("zombie");
    case ProcessStatusBadge::leak: return QStringLiteral("leak");
    case ProcessStatusBadge::threadBloat: return QStringLiteral("threadBloat");
    case ProcessStatusBadge::paused: return QStringLiteral("paused");
    // No badge leaves the switch and yields an empty string.
    case ProcessStatusBadge::none: break;
    }
    return {};
}

ProcessRowButtons buttons(const ProcessRowFlags& flags)
{
    ProcessRowButtons b;
    // A paused process loses this button and efficiency but keeps pause and quit; a zombie loses
    // only this one.
    b.rejuvenate = flags.hasRejuvenate && flags.canQuit && !flags.isPaused && !flags.isZombie;
    b.efficiency = flags.hasToggleEfficiency && flags.canQuit && !flags.isPaused;
    b.pause = flags.hasTogglePause && flags.canQuit;
    // Protected processes can still be inspected.
    b.inspect = flags.hasInspect;
    b.quit = flags.canQuit;
    return b;
}

ProcessDetailLine detailLine(const QString& subDetail, const ProcessRowFlags& flags)
{
    ProcessDetailLine d;
    d.subDetail = !subDetail.isEmpty();
    d.efficiencyBadge = flags.isEfficiencyMode;
    d.guardianBadge = flags.isProtectedByGuardian;
    // Computed last, from the three parts: an empty subDetail with efficiency mode on still opens
    // the line.
    d.line = d.subDetail || d.efficiencyBadge || d.guardianBadge;
    return d;
}

ProcessQuitLook quitLook(bool isUnresponsive, bool isHovered)
{
    // Tested before hover, so hovering never changes an unresponsive row's button.
    if (isUnresponsive)
        return ProcessQuitLook::unresponsive;
    return isHovered ? ProcessQuitLook::hovered : ProcessQuitLook::plain;
}

QString quitLookName(ProcessQuitLook look)
{
    switch (look) {
    case ProcessQuitLook::unresponsive: return QStringLiteral("unresponsive");
    case ProcessQuitLook::hovered: return QStringLiteral("hovered");
    case ProcessQuitLook::plain: break;
    }
    return QStringLiteral("plain");
}

QString quitText(bool isUnresponsive, const QString& actionLabel)
{
    return isUnresponsive ? t(LocalizedKey::forceQuit) : actionLabel;
}

} // namespace zelvix::ProcessDetailRowPresenter
