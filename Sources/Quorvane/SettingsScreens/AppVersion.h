#pragma once

#include <QString>

namespace zelvix {

/// The running application's version, as its bundle declares it.
class AppVersion
{
public:
    /// The main bundle's short version string (CFBundleShortVersionString of
    /// "Contents/Info.plist"), "0.0.0" when absent.
    static QString current();
    /// The same for the bundle whose "Contents" folder is `contentsFolder`.
    static QString fromBundleContents(const QString& contentsFolder);
};

} // namespace zelvix
