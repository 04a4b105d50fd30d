#include "StartupCatalogue.h"

#include "XdgBaseFolders.h"

#include <QDir>

namespace zelvix {

namespace {

using Root = StartupPlaceRoot;
using Shape = StartupPlaceShape;
using Form = StartupParseForm;
using Runner = StartupRunner;

StartupPlace folder(Root root, const char* path, Form form, Runner runsAs)
{
    return {root, QString::fromLatin1(path), Shape::folder, form, runsAs};
}

StartupPlace file(Root root, const char* path, Form form, Runner runsAs)
{
    return {root, QString::fromLatin1(path), Shape::file, form, runsAs};
}

std::vector<StartupRow> makeRows()
{
    const auto etc = [](const char* path, Form form, Runner runsAs) { return folder(Root::absolute, path, form, runsAs); };
    const auto etcFile = [](const char* path, Form form, Runner runsAs) { return file(Root::absolute, path, form, runsAs); };
    const auto homeFile = [](const char* path, Form form) { return file(Root::home, path, form, Runner::user); };
    return {
        {StartupMechanism::systemdUnits,
         QStringLiteral("systemd units"),
         {
             // The user manager's search path, then the system manager's (systemd.unit(5)).
             folder(Root::configHome, "systemd/user", Form::unitFiles, Runner::user),
             folder(Root::dataHome, "systemd/user", Form::unitFiles, Runner::user),
             etc("/etc/systemd/user", Form::unitFiles, Runner::everyUser),
             folder(Root::configDirs, "systemd/user", Form::unitFiles, Runner::everyUser),
             etc("/run/systemd/user", Form::unitFiles, Runner::everyUser),
             folder(Root::dataDirs, "systemd/user", Form::unitFiles, Runner::everyUser),
             etc("/usr/local/lib/systemd/user", Form::unitFiles, Runner::everyUser),
             etc("/usr/lib/systemd/user", Form::unitFiles, Runner::everyUser),
             etc("/etc/systemd/system", Form::unitFiles, Runner::system),
             etc("/run/systemd/system", Form::unitFiles, Runner::system),
             etc("/usr/local/lib/systemd/system", Form::unitFiles, Runner::system),
             etc("/usr/lib/systemd/system", Form::unitFiles, Runner::system),
         }},
        {StartupMechanism::xdgAutostart,
         QStringLiteral("XDG autostart"),
         {
             folder(Root::configHome, "autostart", Form::autostartEntries, Runner::user),
             folder(Root::configDirs, "autostart", Form::autostartEntries, Runner::everyUser),
         }},
        {StartupMechanism::desktopEntries,
         QStringLiteral("desktop entries"),
         {
             folder(Root::dataHome, "applications", Form::applicationEntries, Runner::user),
             folder(Root::dataDirs, "applications", Form::applicationEntries, Runner::everyUser),
         }},
        {StartupMechanism::environmentFiles,
         QStringLiteral("environment files"),
         {
             folder(Root::configHome, "environment.d", Form::environmentAssignments, Runner::user),
             etc("/etc/environment.d", Form::environmentAssignments, Runner::everyUser),
             etc("/run/environment.d", Form::environmentAssignments, Runner::everyUser),
             etc("/usr/local/lib/environment.d", Form::environmentAssignments, Runner::everyUser),
             etc("/usr/lib/environment.d", Form::environmentAssignments, Runner::everyUser),
             etcFile("/etc/environment", Form::environmentAssignments, Runner::everyUser),
             homeFile(".pam_environment", Form::environmentAssignments),
         }},
        {StartupMechanism::pamRules,
         QStringLiteral("PAM rules"),
         {
             etc("/etc/pam.d", Form::pamRules, Runner::system),
             etcFile("/etc/pam.conf", Form::pamRules, Runner::system),
             etc("/usr/lib/pam.d", Form::pamRules, Runner::system),
         }},
        {StartupMechanism::scheduledJobs,
         QStringLiteral("at jobs and cron"),
         {
             etc("/var/spool/cron/atjobs", Form::atJobs, Runner::entryOwner),
             etcFile("/etc/crontab", Form::systemCronTables, Runner::system),
             etc("/etc/cron.d", Form::systemCronTables, Runner::system),
             etc("/var/spool/cron/crontabs", Form::userCronTables, Runner::entryOwner),
             etc("/etc/cron.hourly", Form::cronScripts, Runner::system),
             etc("/etc/cron.daily", Form::cronScripts, Runner::system),
             etc("/etc/cron.weekly", Form::cronScripts, Runner::system),
             etc("/etc/cron.monthly", Form::cronScripts, Runner::system),
         }},
        {StartupMechanism::xSessionFiles,
         QStringLiteral("X session files"),
         {
             homeFile(".xsessionrc", Form::shellScripts),
             homeFile(".xprofile", Form::shellScripts),
             homeFile(".xinitrc", Form::shellScripts),
             homeFile(".xsession", Form::shellScripts),
             etc("/etc/X11/Xsession.d", Form::shellScripts, Runner::everyUser),
             etcFile("/etc/X11/xinit/xinitrc", Form::shellScripts, Runner::everyUser),
         }},
        {StartupMechanism::shellStartupFiles,
         QStringLiteral("shell start-up files"),
         {
             // sh, dash and bash.
             homeFile(".profile", Form::shellScripts),
             homeFile(".bash_profile", Form::shellScripts),
             homeFile(".bash_login", Form::shellScripts),
             homeFile(".bashrc", Form::shellScripts),
             homeFile(".bash_logout", Form::shellScripts),
             // zsh.
             homeFile(".zshenv", Form::shellScripts),
             homeFile(".zprofile", Form::shellScripts),
             homeFile(".zshrc", Form::shellScripts),
             homeFile(".zlogin", Form::shellScripts),
             homeFile(".zlogout", Form::shellScripts),
             // fish.
             file(Root::configHome, "fish/config.fish", Form::fishScripts, Runner::user),
             folder(Root::configHome, "fish/conf.d", Form::fishScripts, Runner::user),
             // The system-wide files of each.
             etcFile("/etc/profile", Form::shellScripts, Runner::everyUser),
             etc("/etc/profile.d", Form::shellScripts, Runner::everyUser),
             etcFile("/etc/bash.bashrc", Form::shellScripts, Runner::everyUser),
             etc("/etc/zsh", Form::shellScripts, Runner::everyUser),
             etcFile("/etc/fish/config.fish", Form::fishScripts, Runner::everyUser),
             etc("/etc/fish/conf.d", Form::fishScripts, Runner::everyUser),
             folder(Root::dataDirs, "fish/vendor_conf.d", Form::fishScripts, Runner::everyUser),
         }},
        {StartupMechanism::devicesAndLoader,
         QStringLiteral("udev rules, kernel modules and the loader's preload list"),
         {
             etc("/etc/udev/rules.d", Form::udevRules, Runner::system),
             etc("/run/udev/rules.d", Form::udevRules, Runner::system),
             etcFile("/etc/modules", Form::moduleLists, Runner::system),
             etc("/etc/modules-load.d", Form::moduleLists, Runner::system),
             etc("/run/modules-load.d", Form::moduleLists, Runner::system),
             etc("/etc/modprobe.d", Form::modprobeConfiguration, Runner::system),
             etc("/run/modprobe.d", Form::modprobeConfiguration, Runner::system),
             etcFile("/etc/ld.so.preload", Form::preloadList, Runner::system),
         }},
    };
}

QString rootText(StartupPlaceRoot root)
{
    switch (root) {
    case Root::absolute: return QString();
    case Root::home: return QStringLiteral("~/");
    case Root::configHome: return QStringLiteral("$XDG_CONFIG_HOME/");
    case Root::configDirs: return QStringLiteral("$XDG_CONFIG_DIRS/");
    case Root::dataHome: return QStringLiteral("$XDG_DATA_HOME/");
    case Root::dataDirs: return QStringLiteral("$XDG_DATA_DIRS/");
    }
    return QString();
}

// A list variable's absolute folders (relative ones are invalid and ignored), else the default.
QStringList folderList(const QString& value, const QStringList& fallback)
{
    QStringList folders;
    for (const QString& entry : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            folders.append(QDir::cleanPath(entry));
    }
    return folders.isEmpty() ? fallback : folders;
}

} // namespace

const std::vector<StartupRow>& StartupCatalogue::rows()
{
    static const std::vector<StartupRow> table = makeRows();
    return table;
}

QStringList StartupCatalogue::documentedPlaces()
{
    QStringList places;
    for (const StartupRow& row : rows()) {
        for (const StartupPlace& place : row.places)
            places.append(rootText(place.root) + place.path);
    }
    return places;
}

QString StartupCatalogue::loaderPreloadFile()
{
    for (const StartupRow& row : rows()) {
        for (const StartupPlace& place : row.places) {
            if (place.form == StartupParseForm::preloadList)
                return place.path;
        }
    }
    return QString();
}

StartupCatalogue::StartupCatalogue(const platform::HostPaths& paths)
    : StartupCatalogue(paths, QDir::cleanPath(paths.homeDirectory()) == QDir::cleanPath(QDir::homePath())
                                  ? Environment([](const QString& name) {
                                        return qEnvironmentVariable(name.toLatin1().constData());
                                    })
                                  : Environment([](const QString&) { return QString(); }))
{
}

StartupCatalogue::StartupCatalogue(const platform::HostPaths& paths, Environment environment)
{
    const platform::XdgBaseFolders base(paths, environment);
    const QStringList configDirs =
        folderList(environment(QStringLiteral("XDG_CONFIG_DIRS")), {QStringLiteral("/etc/xdg")});
    const QStringList dataDirs = folderList(environment(QStringLiteral("XDG_DATA_DIRS")),
                                            {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    QStringList seen;
    for (const StartupRow& row : rows()) {
        for (const StartupPlace& place : row.places) {
            QStringList roots;
            switch (place.root) {
            case Root::absolute: roots = {QString()}; break;
            case Root::home: roots = {paths.homeDirectory()}; break;
            case Root::configHome: roots = {base.path(platform::XdgBaseFolder::config)}; break;
            case Root::dataHome: roots = {base.path(platform::XdgBaseFolder::data)}; break;
            case Root::configDirs: roots = configDirs; break;
            case Root::dataDirs: roots = dataDirs; break;
            }
            for (const QString& root : roots) {
                const QString path = root.isEmpty() ? place.path : QDir::cleanPath(root + QLatin1Char('/') + place.path);
                if (seen.contains(path))
                    continue;
                seen.append(path);
                m_places.append({row.mechanism, path, place.shape, place.form, place.runsAs});
            }
        }
    }
}

QList<ResolvedStartupPlace> StartupCatalogue::placesWhere(const std::function<bool(const ResolvedStartupPlace&)>& keep) const
{
    QList<ResolvedStartupPlace> found;
    for (const ResolvedStartupPlace& place : m_places) {
        if (keep(place))
            found.append(place);
    }
    return found;
}

std::optional<ResolvedStartupPlace> StartupCatalogue::placeOf(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    for (const ResolvedStartupPlace& place : m_places) {
        const bool holds = place.shape == StartupPlaceShape::file
                               ? clean == place.path
                               : clean.startsWith(place.path + QLatin1Char('/'));
        if (holds)
            return place;
    }
    return std::nullopt;
}

QList<ResolvedStartupPlace> StartupCatalogue::places(StartupParseForm form) const
{
    return placesWhere([form](const ResolvedStartupPlace& place) { return place.form == form; });
}

QList<ResolvedStartupPlace> StartupCatalogue::places(StartupMechanism mechanism) const
{
    return placesWhere([mechanism](const ResolvedStartupPlace& place) { return place.mechanism == mechanism; });
}

QStringList StartupCatalogue::pathsOf(StartupPlaceShape shape) const
{
    QStringList found;
    for (const ResolvedStartupPlace& place : placesWhere([shape](const auto& place) { return place.shape == shape; }))
        found.append(place.path);
    return found;
}

} // namespace zelvix
