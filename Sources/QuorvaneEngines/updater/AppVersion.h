#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace zelvix {

/// The running application's version, as its bundle declares it, and the order of dotted
/// version strings that every part of the updater uses.
class AppVersion
{
public:
    /// The main bundle's short version string (CFBundleShortVersionString of
    /// "Contents/Info.plist"), "0.0.0" when absent.
    static QString current();
    /// The same for the bundle whose "Contents" folder is `contentsFolder`.
    static QString fromBundleContents(const QString& contentsFolder);

    /// The dotted parts as integers: empty parts are dropped, a part that is not a decimal
    /// integer fitting 64 bits (optional sign) counts as 0. "1..2." gives 1, 2.
    static QList<std::int64_t> numericComponents(const QString& version);
    /// -1 when `left` is older, 0 when the same (missing trailing parts count as 0), 1 when newer.
    static int compare(const QString& left, const QString& right);
    /// Whether `version` is newer than `running`.
    static bool isNewer(const QString& version, const QString& running)
    {
        return compare(version, running) > 0;
    }
};

} // namespace zelvix
