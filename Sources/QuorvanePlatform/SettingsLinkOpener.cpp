#include "SettingsLinkOpener.h"

#include "DetachedProcess.h"

#include <QDebug>
#include <QFileInfo>

namespace zelvix::platform::SettingsLinkOpener {

namespace {

const QString settingsScheme = QStringLiteral("x-apple.systempreferences");

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

/// The control centre's panel for a pane's anchor: the two devices have panels of their own,
/// every other privacy anchor lands on the privacy panel, anything else on the start page.
QStringList gnomePanelArguments(const QString& anchor)
{
    if (anchor == QLatin1String("Privacy_Camera"))
        return {QStringLiteral("camera")};
    if (anchor == QLatin1String("Privacy_Microphone"))
        return {QStringLiteral("microphone")};
    if (anchor.startsWith(QLatin1String("Privacy")))
        return {QStringLiteral("privacy")};
    return {};
}

} // namespace

std::optional<Launch> launchFor(const QUrl& link, const ProgramExists& exists)
{
    if (!link.isValid() || link.scheme() != settingsScheme)
        return std::nullopt;
    if (exists(gnomeControlCenterPath))
        return Launch{gnomeControlCenterPath, gnomePanelArguments(link.query())};
    if (exists(kdeSystemSettingsPath))
        return Launch{kdeSystemSettingsPath, {}};
    return std::nullopt;
}

bool isAvailable(const ProgramExists& exists)
{
    return exists(gnomeControlCenterPath) || exists(kdeSystemSettingsPath);
}

bool isAvailable()
{
    return isAvailable(isExecutableFile);
}

bool open(const QUrl& link)
{
    const std::optional<Launch> launch = launchFor(link, isExecutableFile);
    if (!launch) {
        // Handing this scheme to the desktop's URL opener would at best show an error and at
        // worst start whatever claims it, so only a known settings program is started.
        qInfo().noquote() << "No settings program opens" << link.toString() << "on this system; nothing was opened.";
        return false;
    }
    return startDetached(launch->program, launch->arguments);
}

} // namespace zelvix::platform::SettingsLinkOpener
