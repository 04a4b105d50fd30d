#include "XdgAutostartLoginService.h"

#include "DesktopEntryKeys.h"

#include "LoginServiceError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zelvix::platform {

XdgAutostartLoginService::XdgAutostartLoginService(QString autostartFolder, QString executable)
    : m_folder(std::move(autostartFolder)), m_executable(std::move(executable))
{
}

QString XdgAutostartLoginService::userAutostartFolder()
{
    // XDG base directories: an unset or relative value means the default.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString XdgAutostartLoginService::entryPath() const
{
    return m_folder + QLatin1Char('/') + entryFileName;
}

MainAppLoginService::Status XdgAutostartLoginService::status()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return Status::notRegistered;
    // A desktop that honours the entry skips it when its main group says Hidden=true (the
    // last of duplicate keys deciding, as the session reads it).
    if (DesktopEntryKeys::value(file.read(64 * 1024), "Hidden") == QByteArrayLiteral("true"))
        return Status::notRegistered;
    return Status::enabled;
}

QString XdgAutostartLoginService::execArgument(const QString& executable)
{
    // Quoting rule first (inside double quotes, escape " ` $ \), then the string rule
    // (every backslash doubled), and % is a field code unless doubled.
    QString quoted;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    QString result = QStringLiteral("\"");
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            result += QStringLiteral("\\\\");
        else if (c == QLatin1Char('%'))
            result += QStringLiteral("%%");
        else
            result += c;
    }
    return result + QLatin1Char('"');
}

QByteArray XdgAutostartLoginService::desktopEntry(const QString& executable)
{
    if (!QDir::isAbsolutePath(executable))
        throw LoginServiceError(QStringLiteral("The application's path is not absolute: ") + executable);
    for (const QChar c : executable) {
        if (c.category() == QChar::Other_Control)
            throw LoginServiceError(QStringLiteral("The application's path holds a control character."));
    }
    QByteArray entry;
    entry += "[Desktop Entry]\n";
    entry += "Type=Application\n";
    entry += "Name=Zelvix\n";
    entry += "Exec=" + execArgument(executable).toUtf8() + '\n';
    // The installed application's icon, so a session's list of startup programs shows it.
    entry += "Icon=com.zelvix.Zelvix\n";
    entry += "Terminal=false\n";
    entry += "X-GNOME-Autostart-enabled=true\n";
    return entry;
}

void XdgAutostartLoginService::registerApplication()
{
    const QByteArray entry = desktopEntry(m_executable);
    if (!QDir().mkpath(m_folder))
        throw LoginServiceError(QStringLiteral("Couldn't create ") + m_folder);
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry) != entry.size() || !file.commit())
        throw LoginServiceError(file.errorString());
}

void XdgAutostartLoginService::unregisterApplication()
{
    QFile file(entryPath());
    if (!file.remove() && QFileInfo::exists(entryPath()))
        throw LoginServiceError(file.errorString());
}

MainAppLoginService& MainAppLoginService::mainApp()
{
    static XdgAutostartLoginService service(XdgAutostartLoginService::userAutostartFolder(),
                                            QCoreApplication::applicationFilePath());
    return service;
}

} // namespace zelvix::platform
