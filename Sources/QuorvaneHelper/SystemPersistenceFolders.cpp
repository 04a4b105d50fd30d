#include "SystemPersistenceFolders.h"

#include "ToolProcedure.h"

#include <QFileInfo>

namespace zelvix {
namespace {

const QString systemctl = QStringLiteral("/usr/bin/systemctl");
/// There when systemd is the running service manager (what sd_booted checks).
const QString systemdRunning = QStringLiteral("/run/systemd/system");

void runBestEffort(const HelperHost& host, const QString& tool, const QStringList& arguments)
{
    if (!host.hasTool(tool))
        return;
    platform::ToolRequest request;
    request.executable = host.map(tool);
    request.arguments = arguments;
    request.mergeOutput = true;
    request.timeout = toolTimeLimit;
    host.runner().run(request);
}

bool systemdRuns(const HelperHost& host)
{
    return QFileInfo(host.map(systemdRunning)).isDir();
}

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

const std::vector<SystemPersistenceFolder>& SystemPersistenceFolder::all()
{
    static const std::vector<SystemPersistenceFolder> folders = {
        {QStringLiteral("/Library/LaunchDaemons"), Kind::launchd},
        {QStringLiteral("/Library/LaunchAgents"), Kind::launchd},
        {QStringLiteral("/etc/systemd/system"), Kind::systemUnits},
        {QStringLiteral("/etc/systemd/user"), Kind::userUnits},
        {QStringLiteral("/etc/xdg/autostart"), Kind::autostart},
    };
    return folders;
}

std::optional<SystemPersistenceFolder> SystemPersistenceFolder::holding(const QString& path)
{
    const QString parent = parentOf(path);
    if (path.size() <= parent.size() + 1)
        return std::nullopt;
    for (const SystemPersistenceFolder& folder : all())
        if (folder.path == parent)
            return folder;
    return std::nullopt;
}

void SystemPersistenceFolder::release(const HelperHost& host, const QString& name) const
{
    switch (kind) {
    case Kind::launchd:
        // launchd is not this system's service manager: nothing here loaded the property list,
        // so there is nothing to let go of and no Mac tool is asked.
        break;
    case Kind::systemUnits:
        // Its links in the targets' folders go with it, and a running unit stops.
        if (systemdRuns(host))
            runBestEffort(host, systemctl, {QStringLiteral("disable"), QStringLiteral("--now"), name});
        break;
    case Kind::userUnits:
        // The links every user's manager follows; each manager stops it at its next start.
        runBestEffort(host, systemctl, {QStringLiteral("--global"), QStringLiteral("disable"), name});
        break;
    case Kind::autostart:
        break;
    }
}

void SystemPersistenceFolder::takeNote(const HelperHost& host) const
{
    if (kind == Kind::systemUnits && systemdRuns(host))
        runBestEffort(host, systemctl, {QStringLiteral("daemon-reload")});
}

} // namespace zelvix
