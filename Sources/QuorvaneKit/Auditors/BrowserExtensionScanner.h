#pragma once

#include "BrowserExtensionItem.h"
#include "BrowserHomes.h"
#include "HostPaths.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace zelvix {

/// Lists the current user's browser extensions (the Chromium family, legacy Safari
/// packages, Firefox) and marks those that intercept traffic or carry a known adware
/// identifier. Reads files only; changes nothing. No state; any thread.
class BrowserExtensionScanner
{
public:
    /// The process-wide scanner over this host.
    static BrowserExtensionScanner& shared();

    explicit BrowserExtensionScanner(platform::HostPaths paths = platform::HostPaths());

    /// How the Guard names the extensions of a browser of this system.
    static BrowserType browserTypeOf(platform::LinuxBrowserKind kind);

    /// Chrome identifiers of known search hijackers and ad injectors, lower case.
    static const QSet<QString>& knownMaliciousExtensionIDs();

    /// Every extension found, suspicious ones first, then by name (locale, case ignored).
    QList<BrowserExtensionItem> scanAllBrowsers() const;

    /// The item a Chromium manifest describes; `dirURL` is the version folder holding it.
    BrowserExtensionItem parseChromiumManifest(const QJsonObject& json, const QString& extID,
                                               const QString& versionFolder, BrowserType browser) const;
    /// The message of `key` from the extension's English, US English or Polish table.
    std::optional<QString> resolveLocalizedMessage(const QString& key, const QString& extensionDir) const;

private:
    QList<BrowserExtensionItem> scanChromiumExtensions(const QString& baseDir, BrowserType browser) const;
    QList<BrowserExtensionItem> scanSafariExtensions() const;
    QList<BrowserExtensionItem> scanFirefoxExtensions() const;
    /// The active add-ons of one profile's list, then the packages of its extensions folder
    /// the list does not know yet.
    QList<BrowserExtensionItem> scanFirefoxProfile(const QString& profileFolder) const;
    QList<BrowserExtensionItem> unregisteredFirefoxExtensions(const QString& profileFolder,
                                                              const QSet<QString>& registered) const;
    /// The profiles "profiles.ini" in the folder (relative to the home folder) lists.
    QList<BrowserExtensionItem> scanFirefoxProfilesIni(const QString& baseDir) const;
    QString localized(const QString& text, const QString& extensionDir) const;

    platform::HostPaths m_paths;
};

} // namespace zelvix
