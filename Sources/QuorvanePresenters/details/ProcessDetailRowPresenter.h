#pragma once

#include "details/ProcessRowLooks.h"

#include <QString>

namespace zelvix {

/// What one row of the process table knows of its process, and which actions it was given.
struct ProcessRowFlags
{
    bool canQuit = false;
    bool isPaused = false;
    bool isLeakSuspect = false;
    bool isZombie = false;
    bool isUnresponsive = false;
    bool isEfficiencyMode = false;
    bool isThreadBloated = false;
    bool isProtectedByGuardian = false;
    bool hasTogglePause = true;
    bool hasToggleEfficiency = true;
    bool hasRejuvenate = true;
    bool hasInspect = true;
};

/// Which of the row's buttons show.
struct ProcessRowButtons
{
    bool rejuvenate = false;
    bool efficiency = false;
    bool pause = false;
    bool inspect = false;
    bool quit = false;

    friend bool operator==(const ProcessRowButtons&, const ProcessRowButtons&) = default;
};

/// Which parts of the detail line under the name show.
struct ProcessDetailLine
{
    /// The line itself: whenever any of its three parts shows.
    bool line = false;
    bool subDetail = false;
    bool efficiencyBadge = false;
    bool guardianBadge = false;

    friend bool operator==(const ProcessDetailLine&, const ProcessDetailLine&) = default;
};

/// The rules of one process row: badges, buttons and the quit button's look and text.
namespace ProcessDetailRowPresenter {

ProcessStatusBadge statusBadge(const ProcessRowFlags& flags);
/// "unresponsive", "zombie", "leak", "threadBloat", "paused" or "" for none.
QString statusBadgeName(ProcessStatusBadge badge);
/// The badge's symbol; "" for none and for paused, which shows its text alone.
QString statusBadgeSymbol(ProcessStatusBadge badge);
/// The badge's label in the interface language; "" for none.
QString statusBadgeText(ProcessStatusBadge badge);
ProcessRowButtons buttons(const ProcessRowFlags& flags);
/// The text when there is one (empty is none); the two badges by their own flags, whatever
/// the text and the status badge say.
ProcessDetailLine detailLine(const QString& subDetail, const ProcessRowFlags& flags);
/// An unresponsive row keeps its red look under the pointer.
ProcessQuitLook quitLook(bool isUnresponsive, bool isHovered);
/// "Force Quit" for an unresponsive process, else the label the table gave.
QString quitText(bool isUnresponsive, const QString& actionLabel);

} // namespace ProcessDetailRowPresenter

} // namespace zelvix
