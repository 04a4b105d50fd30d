/*
 * Decides by its name alone whose data an entry of the user's data folders is. belongsTo matches
 * an entry against one installed application, and orphanedAppName looks for data whose program is
 * gone. Both rest on namesOf, which widens an application's data names by well-known folder names;
 * claimedNames joins those sets. The claimed set must cover all installed applications before
 * orphans are judged, or the data of one left out could pass for orphaned. Shared desktop names
 * are refused before anything else is looked at.
 */
#include "apps/LinuxLeftoverRules.h"

#include "apps/AppUninstaller.h"

namespace zelvix::LinuxLeftoverRules {

namespace {

// Folders of the desktop itself and of every program at once.
bool isShared(const QString& lower)
{
    // The lookup is exact, so names here must be lower-case and callers lower the entry first:
    // "Trash" is found as "trash".
    static const QSet<QString> shared = {
        QStringLiteral("applications"), QStringLiteral("autostart"),    QStringLiteral("icons"),
        QStringLiteral("mime"),         QStringLiteral("trash"),        QStringLiteral("flatpak"),
        QStringLiteral("systemd"),      QStringLiteral("fonts"),        QStringLiteral("themes"),
        QStringLiteral("keyrings"),     QStringLiteral("dconf"),        QStringLiteral("desktop-directories"),
        QStringLiteral("menus"),        QStringLiteral("sounds"),       QStringLiteral("fontconfig"),
        QStringLiteral("user-dirs.dirs"), QStringLiteral("mimeapps.list"), QStringLiteral("recently-used.xbel"),
    };
    return shared.contains(lower);
}

} // namespace

QStringList dataFolders(const platform::XdgBaseFolders& baseFolders, const platform::HostPaths& paths)
{
    QStringList folders;
    for (const platform::XdgBaseFolder folder : {platform::XdgBaseFolder::config, platform::XdgBaseFolder::cache,
                                                 platform::XdgBaseFolder::data, platform::XdgBaseFolder::state}) {
        // Two variables may name one folder: its entries are looked at once.
        if (!folders.contains(baseFolders.path(folder)))
            folders << baseFolders.path(folder);
    }
    // A base folder may itself be set to this path, so it is checked like the others.
    if (!folders.contains(flatpakDataFolder(paths)))
        folders << flatpakDataFolder(paths);
    return folders;
}

QString flatpakDataFolder(const platform::HostPaths& paths)
{
    return paths.home(QStringLiteral(".var/app"));
}

const std::vector<WellKnownFolder>& wellKnownFolders()
{
    // The ids in each third field must be lower-case, because they are looked up as written in
    // lower-case sets. The folder name keeps its spelling and is lowered, or compared without
    // case, where it is used.
    static const std::vector<WellKnownFolder> folders = {
        {QStringLiteral("Code"), QStringLiteral("Visual Studio Code"),
         {QStringLiteral("code"), QStringLiteral("code-url-handler"), QStringLiteral("com.visualstudio.code"),
          QStringLiteral("visual-studio-code")}},
        {QStringLiteral("Code - Insiders"), QStringLiteral("Visual Studio Code - Insiders"),
         {QStringLiteral("code-insiders"), QStringLiteral("code-insiders-url-handler")}},
        {QStringLiteral("VSCodium"), QStringLiteral("VSCodium"),
         {QStringLiteral("codium"), QStringLiteral("com.vscodium.codium"), QStringLiteral("vscodium")}},
        {QStringLiteral("google-chrome"), QStringLiteral("Google Chrome"),
         {QStringLiteral("google-chrome"), QStringLiteral("google-chrome-stable"), QStringLiteral("com.google.chrome")}},
        {QStringLiteral("chromium"), QStringLiteral("Chromium"),
         {QStringLiteral("chromium"), QStringLiteral("chromium-browser"), QStringLiteral("org.chromium.chromium")}},
        {QStringLiteral("BraveSoftware"), QStringLiteral("Brave"),
         {QStringLiteral("brave-browser"), QStringLiteral("brave"), QStringLiteral("com.brave.browser")}},
        {QStringLiteral("microsoft-edge"), QStringLiteral("Microsoft Edge"),
         {QStringLiteral("microsoft-edge"), QStringLiteral("microsoft-edge-stable"), QStringLiteral("com.microsoft.edge")}},
        {QStringLiteral("discord"), QStringLiteral("Discord"),
         {QStringLiteral("discord"), QStringLiteral("com.discordapp.discord")}},
        {QStringLiteral("Slack"), QStringLiteral("Slack"), {QStringLiteral("slack"), QStringLiteral("com.slack.slack")}},
        {QStringLiteral("spotify"), QStringLiteral("Spotify"),
         {QStringLiteral("spotify"), QStringLiteral("com.spotify.client")}},
        {QStringLiteral("obsidian"), QStringLiteral("Obsidian"),
         {QStringLiteral("obsidian"), QStringLiteral("md.obsidian.obsidian")}},
        {QStringLiteral("Signal"), QStringLiteral("Signal"),
         {QStringLiteral("signal-desktop"), QStringLiteral("org.signal.signal")}},
        {QStringLiteral("sublime-text"), QStringLiteral("Sublime Text"),
         {QStringLiteral("sublime_text"), QStringLiteral("sublime-text"), QStringLiteral("com.sublimetext.three")}},
        {QStringLiteral("libreoffice"), QStringLiteral("LibreOffice"),
         {QStringLiteral("libreoffice-startcenter"), QStringLiteral("libreoffice-writer"), QStringLiteral("soffice"),
          QStringLiteral("libreoffice"), QStringLiteral("org.libreoffice.libreoffice")}},
        {QStringLiteral("Postman"), QStringLiteral("Postman"),
         {QStringLiteral("postman"), QStringLiteral("com.getpostman.postman")}},
    };
    return folders;
}

QSet<QString> namesOf(const InstalledApp& app)
{
    QSet<QString> names;
    for (const QString& name : app.dataNames)
        names.insert(name.toLower());
    for (const WellKnownFolder& folder : wellKnownFolders()) {
        // One shared id is enough. An application with the data name "brave-browser" matches the
        // Brave row and so also gets "bravesoftware", a folder name that none of its ids would
        // lead to.
        const bool isThatProgram = std::any_of(folder.installedAs.cbegin(), folder.installedAs.cend(),
                                               [&names](const QString& id) { return names.contains(id); });
        if (isThatProgram)
            names.insert(folder.folderName.toLower());
    }
    return names;
}

bool belongsTo(const QString& entryName, const InstalledApp& app)
{
    const QString lower = entryName.toLower();
    // The shared test wins over the names: an application called "fonts" still does not get the
    // "fonts" folder.
    return !isShared(lower) && namesOf(app).contains(lower);
}

QSet<QString> claimedNames(const std::vector<InstalledApp>& apps)
{
    QSet<QString> claimed;
    // Shared names are not filtered out here; orphanedAppName refuses them by itself.
    for (const InstalledApp& app : apps)
        claimed.unite(namesOf(app));
    return claimed;
}

QString orphanedAppName(const QString& entryName, bool inFlatpakData, const QSet<QString>& claimed,
                        const QSet<QString>& orphanedIds)
{
    const QString lower = entryName.toLower();
    // Comes before the Flatpak rule below, so the Flatpak data of an installed id is not reported.
    if (isShared(lower) || claimed.contains(lower))
        return {};
    for (const QString& prefix : AppUninstaller::ignoredSystemPrefixes()) {
        // A prefix is enough here, unlike the whole-name matches elsewhere, so one prefix shields
        // a whole family of names.
        if (lower.startsWith(prefix))
            return {};
    }
    // The entry's own spelling is passed on for the readable name, not the lowered one used for
    // matching.
    if (inFlatpakData || orphanedIds.contains(lower))
        return AppUninstaller::readableAppName(entryName);
    for (const WellKnownFolder& folder : wellKnownFolders()) {
        if (folder.folderName.compare(entryName, Qt::CaseInsensitive) != 0)
            continue;
        // With "BraveSoftware" on disk and none of "brave-browser", "brave" and
        // "com.brave.browser" claimed, the answer is "Brave". A set built by claimedNames already
        // holds the folder name when one of them is installed, so the test above has returned by
        // then; this one also covers a set holding only ids.
        const bool installed = std::any_of(folder.installedAs.cbegin(), folder.installedAs.cend(),
                                           [&claimed](const QString& id) { return claimed.contains(id); });
        return installed ? QString() : folder.appName;
    }
    // An unknown name is left alone: a plain "foo" among the settings, with no orphaned id to
    // match, gives an empty name even though no application claims it.
    return {};
}

} // namespace zelvix::LinuxLeftoverRules
