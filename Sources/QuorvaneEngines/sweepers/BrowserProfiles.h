#pragma once

#include "BrowserHomes.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix {

/// One cache place of a profile and how the privacy scan counts it.
struct BrowserCachePlace
{
    enum class Count {
        /// Its top-level entries count.
        entries,
        /// It counts as one (a Firefox profile's whole cache folder).
        itself,
        /// Measured, not counted.
        none,
    };
    QString path;
    Count count = Count::none;
};

/// One browser profile found on the disk: where its traces may lie (absolute paths, which
/// need not exist).
struct BrowserProfile
{
    QString folder;
    std::vector<BrowserCachePlace> caches;
    QStringList historyDatabases;
    QStringList cookieDatabases;
};

namespace BrowserProfiles {

/// The profiles of `browser` in every one of its homes under `home`, home by home. Firefox's
/// are those its "profiles.ini" names (a relative "Path=" inside the home it is read from, an
/// absolute one inside the home folder) and the folders beside it that hold "places.sqlite"
/// or "prefs.js"; a Chromium browser's are "Default" and "Profile N". A home, profile or
/// list reached through a link is passed over. Blocking; any thread.
std::vector<BrowserProfile> find(const platform::LinuxBrowser& browser, const QString& home);

/// The profile folders, relative to the home it was read from or absolute, that the text of
/// a "profiles.ini" names, in its order.
QStringList listedProfilePaths(const QByteArray& profilesIni, QList<bool>* relative = nullptr);

} // namespace BrowserProfiles

} // namespace zelvix
