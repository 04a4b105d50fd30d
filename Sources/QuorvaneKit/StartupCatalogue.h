#pragma once

#include "HostPaths.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The ways code starts itself on this system, one row each.
enum class StartupMechanism {
    systemdUnits,
    xdgAutostart,
    desktopEntries,
    environmentFiles,
    pamRules,
    scheduledJobs,
    xSessionFiles,
    shellStartupFiles,
    devicesAndLoader,
};

/// How one place's entries are read.
enum class StartupParseForm {
    /// Unit files (".service", ".timer", ".path", ".socket"), their drop-ins and the
    /// "*.wants"/"*.requires" links that enable them.
    unitFiles,
    /// Desktop entries that the session starts at login.
    autostartEntries,
    /// Desktop entries the launchers start; a user entry shadows a system one of its file name.
    applicationEntries,
    /// "NAME=value" lines (environment.d's "*.conf", /etc/environment, ~/.pam_environment).
    environmentAssignments,
    /// PAM rule lines: "type control module arguments".
    pamRules,
    /// The spool's job scripts that `atd` runs once.
    atJobs,
    /// A crontab with a user field (/etc/crontab, /etc/cron.d).
    systemCronTables,
    /// The users' crontabs, named by their owner.
    userCronTables,
    /// Scripts `run-parts` runs (cron.hourly … monthly).
    cronScripts,
    /// Scripts a shell or the X session sources, read line by line.
    shellScripts,
    /// Fish's scripts ("*.fish").
    fishScripts,
    /// udev rules ("*.rules") whose RUN, PROGRAM or IMPORT{program} runs a program.
    udevRules,
    /// Module names loaded at boot (/etc/modules, modules-load.d "*.conf").
    moduleLists,
    /// modprobe "install" lines ("*.conf").
    modprobeConfiguration,
    /// Library paths the loader puts into every program.
    preloadList,
};

/// Who runs what an entry starts.
enum class StartupRunner {
    /// The user who owns the home, in their session.
    user,
    /// Every user, in their own session (a system-wide entry of a per-user mechanism).
    everyUser,
    /// The user who made the entry (the owner a spool names it after).
    entryOwner,
    /// The system (root, or the user a system table names).
    system,
};

/// How a place's path is rooted; the XDG variables follow the base-directory rules (an unset or
/// relative value gives the default).
enum class StartupPlaceRoot {
    absolute,
    home,
    /// $XDG_CONFIG_HOME, else ~/.config.
    configHome,
    /// Each of $XDG_CONFIG_DIRS, else /etc/xdg.
    configDirs,
    /// $XDG_DATA_HOME, else ~/.local/share.
    dataHome,
    /// Each of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
    dataDirs,
};

enum class StartupPlaceShape { file, folder };

/// One place of a row, as the table writes it.
struct StartupPlace
{
    StartupPlaceRoot root;
    /// Absolute for `absolute`, else relative to the root.
    QString path;
    StartupPlaceShape shape;
    StartupParseForm form;
    StartupRunner runsAs;
};

struct StartupRow
{
    StartupMechanism mechanism;
    /// The row's name as the documentation lists it.
    QString title;
    std::vector<StartupPlace> places;
};

/// A place with its root filled in: a logical path (home ones under the host's home).
struct ResolvedStartupPlace
{
    StartupMechanism mechanism;
    QString path;
    StartupPlaceShape shape;
    StartupParseForm form;
    StartupRunner runsAs;

    bool isUserPlace() const { return runsAs == StartupRunner::user; }
};

/// The one table of the places from which code starts itself on this system. The persistence
/// scanner reads each place by its parse form, the live watch watches every place, and the
/// documentation's list is checked against `documentedPlaces()`. Pure; any thread.
class StartupCatalogue
{
public:
    /// Looks up one environment variable; empty when unset.
    using Environment = std::function<QString(const QString& name)>;

    static const std::vector<StartupRow>& rows();
    /// Every place of the table as the documentation writes it ("$XDG_CONFIG_HOME/autostart",
    /// "~/.profile", "/etc/pam.d"), in table order.
    static QStringList documentedPlaces();
    /// The loader's preload list, the table's one place of that form.
    static QString loaderPreloadFile();

    /// The places on `paths`' host: this process's XDG variables when `paths` is this user's
    /// own home, the defaults for any other home.
    explicit StartupCatalogue(const platform::HostPaths& paths);
    StartupCatalogue(const platform::HostPaths& paths, Environment environment);

    /// Every place, in table order, each path once (the first row naming it keeps it).
    const QList<ResolvedStartupPlace>& places() const { return m_places; }
    QList<ResolvedStartupPlace> places(StartupParseForm form) const;
    QList<ResolvedStartupPlace> places(StartupMechanism mechanism) const;
    /// The place that holds the logical `path`: the file place it is, or the folder place it
    /// lies in (at any depth: drop-ins and "*.wants" folders are a unit folder's too).
    std::optional<ResolvedStartupPlace> placeOf(const QString& path) const;
    /// The folder places' paths, in table order.
    QStringList folders() const { return pathsOf(StartupPlaceShape::folder); }
    /// The file places' paths, in table order.
    QStringList files() const { return pathsOf(StartupPlaceShape::file); }

private:
    QList<ResolvedStartupPlace> placesWhere(const std::function<bool(const ResolvedStartupPlace&)>& keep) const;
    QStringList pathsOf(StartupPlaceShape shape) const;

    QList<ResolvedStartupPlace> m_places;
};

} // namespace zelvix
