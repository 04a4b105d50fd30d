/*
 * Decides whether a listed process may be ended or soft-reset, and names the machine's
 * architecture. The soft-reset check builds on the termination check and adds the developer and
 * terminal exclusions; its shorter overloads fill in the saved patterns and the real terminal
 * lookup.
 */
#include "monitoring/ProcessInfoEntry.h"

#include "MachineArchitecture.h"
#include "preferences/Settings.h"
#include "monitoring/SmartProcessGuardian.h"

#include <unistd.h>

namespace zelvix {

bool ProcessInfoEntry::canTerminate() const
{
    // Process 1 is init, and kill() treats 0 and negative numbers as process groups, not single
    // processes.
    if (id <= 1)
        return false;
    const QString lower = name.toLower();
    // System names must match in full, whatever their letter case, but the program's own name is
    // refused anywhere within a name.
    if (lower == QLatin1String("windowserver") || lower == QLatin1String("kernel_task") ||
        lower == QLatin1String("loginwindow") || lower == QLatin1String("launchd") ||
        lower.contains(QLatin1String("zelvix")))
        return false;
    if (isKernelThread || SmartProcessGuardian::isDesktopCriticalProcess(name) ||
        SmartProcessGuardian::isOwnProcess(id, name, executablePath))
        return false;
    // An unknown owner does not block termination; a known one must be the user running this
    // program.
    return !ownerUid || *ownerUid == std::uint32_t(::getuid());
}

QString ProcessInfoEntry::architectureDescription() const
{
    return platform::MachineArchitecture::name();
}

QString ProcessInfoEntry::architectureDescription(const QString& hostArchitecture)
{
    return platform::MachineArchitecture::nameFor(hostArchitecture);
}

bool ProcessInfoEntry::isSafeToSoftReset(const QStringList& userPatterns) const
{
    return isSafeToSoftReset(userPatterns,
                             [](qint32 parent) { return SmartProcessGuardian::isTerminalChild(parent); });
}

bool ProcessInfoEntry::isSafeToSoftReset(const QStringList& userPatterns,
                                         const std::function<bool(qint32)>& isTerminalChild) const
{
    // The terminal lookup comes last, so it runs only for processes that passed the other checks.
    return canTerminate() && id > 1 &&
           !SmartProcessGuardian::isProtectedDeveloperProcess(name, userPatterns) &&
           !isTerminalChild(parentPid);
}

bool ProcessInfoEntry::isSafeToSoftReset() const
{
    return isSafeToSoftReset(Settings::shared().protectedProcessNames());
}

} // namespace zelvix
