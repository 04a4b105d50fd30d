/*
 * Holds the places below the home folder where chat clients keep cache, as three lists built at
 * first use and handed out by reference. Small helpers turn one client's folder name into the
 * several paths it has on each system, and the table strings their results together, Mac places
 * first. One row has no folders at all, which tells the sweeper to search for them and to use the
 * third list besides. The second list repeats some of the table's folders as own data; the two are
 * joined by path alone, so their spellings must stay the same.
 */
#include "sweepers/MessengerCacheTable.h"

#include "texts/LocalizedKey.h"

namespace zelvix {
namespace {

// Ends in a slash, so a client's folder name is appended as it stands. The lists below read this
// constant when first asked for, so no static initialiser in another source file may call their
// accessors.
const QString appSupport = QStringLiteral("Library/Application Support/");

// The Zoom client's own folder under Application Support is named after its web domain:
// the first two labels of its Caches folder's name, reversed ("us.zoom.xos" gives "zoom.us").
const QString zoomCaches = QStringLiteral("us.zoom.xos");

// "us.zoom.xos" splits into "us", "zoom" and "xos"; label 1, a dot and label 0 give "zoom.us", so
// the result is "Library/Application Support/zoom.us/data". The name must keep at least two
// labels, as both are read by index.
QString zoomDataFolder()
{
    const QStringList labels = zoomCaches.split(QLatin1Char('.'));
    return appSupport + labels.at(1) + QLatin1Char('.') + labels.at(0) + QStringLiteral("/data");
}

// Electron clients keep the same three cache folders under their Application Support folder.
QStringList electronCaches(const QString& folder, bool codeCache = true)
{
    // The order is Cache, Code Cache, GPUCache. With `codeCache` false the middle one is left out:
    // "WhatsApp" then gives "Library/Application Support/WhatsApp/Cache" and ".../GPUCache" alone.
    QStringList folders{appSupport + folder + QStringLiteral("/Cache")};
    if (codeCache)
        folders << appSupport + folder + QStringLiteral("/Code Cache");
    folders << appSupport + folder + QStringLiteral("/GPUCache");
    return folders;
}

// This system's homes of an Electron client: its own configuration folder, its Flatpak's
// (with the Flatpak's whole cache folder, which holds nothing but cache) and its Snap's
// (through the link to the Snap's current revision).
QStringList linuxElectron(const QString& folder, const char* flatpakId, const char* snapName,
                          const QStringList& subfolders)
{
    // Three subfolders with both a Flatpak and a Snap give ten paths: three under .config, three
    // in the Flatpak plus its cache folder, and three in the Snap. The Teams row passes null for
    // both packages and one subfolder, which leaves the single path ".config/Microsoft/Microsoft
    // Teams/Cache".
    QStringList folders;
    for (const QString& sub : subfolders)
        folders << QStringLiteral(".config/") + folder + QLatin1Char('/') + sub;
    // Null means that the client has no Flatpak to look for. Without the check an empty identifier
    // would be built into paths directly under ".var/app/".
    if (flatpakId) {
        const QString flatpak = QStringLiteral(".var/app/") + QString::fromLatin1(flatpakId);
        for (const QString& sub : subfolders)
            folders << flatpak + QStringLiteral("/config/") + folder + QLatin1Char('/') + sub;
        folders << flatpak + QStringLiteral("/cache");
    }
    // "current" in these paths is a link, and the sweeper follows none: it puts the revision
    // folder's name in its place before it looks the path up.
    if (snapName) {
        for (const QString& sub : subfolders)
            folders << QStringLiteral("snap/") + QString::fromLatin1(snapName) + QStringLiteral("/current/.config/") +
                           folder + QLatin1Char('/') + sub;
    }
    return folders;
}

// The same folder that `linuxElectron` adds for a Flatpak, for the clients that do not go through
// it: Zoom, Viber, WeChat and Telegram. "com.viber.Viber" gives ".var/app/com.viber.Viber/cache".
QString flatpakCache(const char* flatpakId)
{
    return QStringLiteral(".var/app/") + QString::fromLatin1(flatpakId) + QStringLiteral("/cache");
}

// The names `electronCaches` writes out for the Mac, as bare subfolders for `linuxElectron`.
// Slack, Teams and Element pass lists of their own instead.
const QStringList threeCaches = {QStringLiteral("Cache"), QStringLiteral("Code Cache"), QStringLiteral("GPUCache")};

// Zoom keeps its own data (its message store included) in ".zoom/data" of its home.
const QString zoomLinuxData = QStringLiteral(".zoom/data");
const QString zoomFlatpakData = QStringLiteral(".var/app/us.zoom.Zoom/.zoom/data");

} // namespace

// Appending a list to a QStringList with `<<` adds its elements, so the helpers' results end up in
// one flat list per row. No folder may stand twice in a row or lie within another one of it: the
// sweeper lists the entries of each folder it finds, so the same entries would be listed twice.
const std::vector<MessengerCacheRow>& messengerCacheTable()
{
    // Built once, by the first caller; C++ lets only one thread initialise a local static, which
    // matters because scans run on worker threads. A clean empties the folders named here, so a
    // path has to go down to the cache itself: for Slack it is "Service Worker/CacheStorage", not
    // "Service Worker".
    static const std::vector<MessengerCacheRow> table = {
        {"telegram",
         "Telegram",
         "paperplane.fill",
         {},
         "messengersAboutTelegram"_key},
        {"discord", "Discord", "bubble.left.and.exclamationmark.bubble.right.fill",
         electronCaches(QStringLiteral("discord")) << QStringLiteral("Library/Caches/com.hnc.Discord")
                                                   << linuxElectron(QStringLiteral("discord"), "com.discordapp.Discord",
                                                                    "discord", threeCaches),
         "messengersAboutDiscord"_key},
        {"slack", "Slack", "number",
         QStringList{appSupport + QStringLiteral("Slack/Service Worker/CacheStorage"),
                     appSupport + QStringLiteral("Slack/Cache"),
                     appSupport + QStringLiteral("Slack/GPUCache"),
                     QStringLiteral("Library/Caches/com.tinyspeck.slackmacgap")}
             << linuxElectron(QStringLiteral("Slack"), "com.slack.Slack", "slack",
                              {QStringLiteral("Service Worker/CacheStorage"), QStringLiteral("Cache"),
                               QStringLiteral("GPUCache")}),
         "messengersAboutSlack"_key},
        {"whatsapp", "WhatsApp", "phone.bubble.fill",
         QStringList{QStringLiteral("Library/Containers/net.whatsapp.WhatsApp/Data/Library/Caches")}
             << electronCaches(QStringLiteral("WhatsApp"), false),
         "messengersAboutWhatsApp"_key},
        {"teams", "Microsoft Teams", "person.2.fill",
         QStringList{QStringLiteral("Library/Containers/com.microsoft.teams2/Data/Library/Caches"),
                     appSupport + QStringLiteral("Microsoft/Teams/Cache"),
                     QStringLiteral("Library/Caches/com.microsoft.teams2")}
             << linuxElectron(QStringLiteral("Microsoft/Microsoft Teams"), nullptr, nullptr, {QStringLiteral("Cache")}),
         "messengersAboutTeams"_key},
        {"zoom", "Zoom", "video.fill",
         QStringList{QStringLiteral("Library/Caches/") + zoomCaches, zoomDataFolder(), zoomLinuxData,
                     flatpakCache("us.zoom.Zoom"), zoomFlatpakData},
         "messengersAboutZoom"_key},
        {"signal", "Signal", "lock.shield.fill",
         electronCaches(QStringLiteral("Signal"))
             << QStringLiteral("Library/Caches/org.whispersystems.signal-desktop")
             << linuxElectron(QStringLiteral("Signal"), "org.signal.Signal", "signal-desktop", threeCaches),
         "messengersAboutSignal"_key},
        {"skype", "Skype", "bubble.left.and.bubble.right.fill",
         electronCaches(QStringLiteral("Microsoft/Skype for Desktop"))
             << QStringLiteral("Library/Caches/com.skype.skype")
             << linuxElectron(QStringLiteral("skypeforlinux"), "com.skype.Client", "skype", threeCaches),
         "messengersAboutSkype"_key},
        {"viber", "Viber", "phone.circle.fill",
         QStringList{appSupport + QStringLiteral("ViberPC/Data"),
                     appSupport + QStringLiteral("ViberPC/Cache"),
                     QStringLiteral("Library/Caches/com.viber.osx"), flatpakCache("com.viber.Viber")},
         "messengersAboutViber"_key},
        {"wechat", "WeChat", "message.badge.fill",
         QStringList{QStringLiteral("Library/Containers/com.tencent.xinWeChat/Data/Library/Caches"),
                     appSupport + QStringLiteral("com.tencent.xinWeChat"), flatpakCache("com.tencent.WeChat")},
         "messengersAboutWeChat"_key},
        {"mattermost", "Mattermost", "bubble.left.and.text.bubble.right.fill",
         electronCaches(QStringLiteral("Mattermost")) << QStringLiteral("Library/Caches/Mattermost")
                                                      << linuxElectron(QStringLiteral("Mattermost"),
                                                                       "com.mattermost.Desktop", "mattermost-desktop",
                                                                       threeCaches),
         "messengersAboutMattermost"_key},
        {"meta_messenger", "Messenger", "message.fill",
         QStringList{QStringLiteral("Library/Containers/com.facebook.archon/Data/Library/Caches")}
             << electronCaches(QStringLiteral("Messenger"), false),
         "messengersAboutMessenger"_key},
        {"element", "Element", "shield.lefthalf.filled",
         electronCaches(QStringLiteral("Element"), false)
             << linuxElectron(QStringLiteral("Element"), "im.riot.Riot", "element-desktop",
                              {QStringLiteral("Cache"), QStringLiteral("GPUCache")}),
         "messengersAboutElement"_key},
    };
    return table;
}

// Each of these folders also stands in the table, or the sweeper would never come to it. If a path
// were changed in the table alone, its folder would be treated as plain cache: subfolders would be
// listed whole without a look inside, and removed directly instead of going to the Trash.
const QStringList& messengerOwnDataFolders()
{
    // The Zoom paths come from the constants and the helper that the table uses. The Viber and
    // WeChat paths are spelled out in both places and have to be changed together.
    static const QStringList folders = {zoomDataFolder(), appSupport + QStringLiteral("ViberPC/Data"),
                                        appSupport + QStringLiteral("com.tencent.xinWeChat"), zoomLinuxData,
                                        zoomFlatpakData};
    return folders;
}

// The paths stop at "cache" and "media_cache" and never name "tdata" itself, since everything in a
// named folder that is not spared by its name is up for removal, and "tdata" also holds the
// account's sign-in data.
const QStringList& telegramFixedCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Caches/ru.keepcoder.Telegram"),
        QStringLiteral("Library/Containers/ru.keepcoder.Telegram/Data/Library/Caches"),
        appSupport + QStringLiteral("Telegram Desktop/tdata/user_data/cache"),
        appSupport + QStringLiteral("Telegram Desktop/tdata/user_data/media_cache"),
        QStringLiteral("Library/Caches/Telegram Desktop"),
        // This system's Telegram Desktop, its Flatpak (with the Flatpak's cache folder) and its Snap.
        QStringLiteral(".local/share/TelegramDesktop/tdata/user_data/cache"),
        QStringLiteral(".local/share/TelegramDesktop/tdata/user_data/media_cache"),
        QStringLiteral(".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache"),
        QStringLiteral(".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/media_cache"),
        flatpakCache("org.telegram.desktop"),
        QStringLiteral("snap/telegram-desktop/current/.local/share/TelegramDesktop/tdata/user_data/cache"),
        QStringLiteral("snap/telegram-desktop/current/.local/share/TelegramDesktop/tdata/user_data/media_cache"),
    };
    return folders;
}

} // namespace zelvix
