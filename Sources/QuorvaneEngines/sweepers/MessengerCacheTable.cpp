#include "sweepers/MessengerCacheTable.h"

#include "texts/LocalizedKey.h"

namespace zelvix {
namespace {

const QString appSupport = QStringLiteral("Library/Application Support/");

// The Zoom client's own folder under Application Support is named after its web domain:
// the first two labels of its Caches folder's name, reversed ("us.zoom.xos" gives "zoom.us").
const QString zoomCaches = QStringLiteral("us.zoom.xos");

QString zoomDataFolder()
{
    const QStringList labels = zoomCaches.split(QLatin1Char('.'));
    return appSupport + labels.at(1) + QLatin1Char('.') + labels.at(0) + QStringLiteral("/data");
}

// Electron clients keep the same three cache folders under their Application Support folder.
QStringList electronCaches(const QString& folder, bool codeCache = true)
{
    QStringList folders{appSupport + folder + QStringLiteral("/Cache")};
    if (codeCache)
        folders << appSupport + folder + QStringLiteral("/Code Cache");
    folders << appSupport + folder + QStringLiteral("/GPUCache");
    return folders;
}

} // namespace

const std::vector<MessengerCacheRow>& messengerCacheTable()
{
    static const std::vector<MessengerCacheRow> table = {
        {"telegram",
         "Telegram",
         "paperplane.fill",
         {},
         LocalizedKey::messengersAboutTelegram},
        {"discord", "Discord", "bubble.left.and.exclamationmark.bubble.right.fill",
         electronCaches(QStringLiteral("discord")) << QStringLiteral("Library/Caches/com.hnc.Discord"),
         LocalizedKey::messengersAboutDiscord},
        {"slack", "Slack", "number",
         QStringList{appSupport + QStringLiteral("Slack/Service Worker/CacheStorage"),
                     appSupport + QStringLiteral("Slack/Cache"),
                     appSupport + QStringLiteral("Slack/GPUCache"),
                     QStringLiteral("Library/Caches/com.tinyspeck.slackmacgap")},
         LocalizedKey::messengersAboutSlack},
        {"whatsapp", "WhatsApp", "phone.bubble.fill",
         QStringList{QStringLiteral("Library/Containers/net.whatsapp.WhatsApp/Data/Library/Caches")}
             << electronCaches(QStringLiteral("WhatsApp"), false),
         LocalizedKey::messengersAboutWhatsApp},
        {"teams", "Microsoft Teams", "person.2.fill",
         QStringList{QStringLiteral("Library/Containers/com.microsoft.teams2/Data/Library/Caches"),
                     appSupport + QStringLiteral("Microsoft/Teams/Cache"),
                     QStringLiteral("Library/Caches/com.microsoft.teams2")},
         LocalizedKey::messengersAboutTeams},
        {"zoom", "Zoom", "video.fill",
         QStringList{QStringLiteral("Library/Caches/") + zoomCaches, zoomDataFolder()},
         LocalizedKey::messengersAboutZoom},
        {"signal", "Signal", "lock.shield.fill",
         electronCaches(QStringLiteral("Signal"))
             << QStringLiteral("Library/Caches/org.whispersystems.signal-desktop"),
         LocalizedKey::messengersAboutSignal},
        {"skype", "Skype", "bubble.left.and.bubble.right.fill",
         electronCaches(QStringLiteral("Microsoft/Skype for Desktop"))
             << QStringLiteral("Library/Caches/com.skype.skype"),
         LocalizedKey::messengersAboutSkype},
        {"viber", "Viber", "phone.circle.fill",
         QStringList{appSupport + QStringLiteral("ViberPC/Data"),
                     appSupport + QStringLiteral("ViberPC/Cache"),
                     QStringLiteral("Library/Caches/com.viber.osx")},
         LocalizedKey::messengersAboutViber},
        {"wechat", "WeChat", "message.badge.fill",
         QStringList{QStringLiteral("Library/Containers/com.tencent.xinWeChat/Data/Library/Caches"),
                     appSupport + QStringLiteral("com.tencent.xinWeChat")},
         LocalizedKey::messengersAboutWeChat},
        {"mattermost", "Mattermost", "bubble.left.and.text.bubble.right.fill",
         electronCaches(QStringLiteral("Mattermost")) << QStringLiteral("Library/Caches/Mattermost"),
         LocalizedKey::messengersAboutMattermost},
        {"meta_messenger", "Messenger", "message.fill",
         QStringList{QStringLiteral("Library/Containers/com.facebook.archon/Data/Library/Caches")}
             << electronCaches(QStringLiteral("Messenger"), false),
         LocalizedKey::messengersAboutMessenger},
        {"element", "Element", "shield.lefthalf.filled", electronCaches(QStringLiteral("Element"), false),
         LocalizedKey::messengersAboutElement},
    };
    return table;
}

const QStringList& messengerOwnDataFolders()
{
    static const QStringList folders = {zoomDataFolder(), appSupport + QStringLiteral("ViberPC/Data"),
                                        appSupport + QStringLiteral("com.tencent.xinWeChat")};
    return folders;
}

const QStringList& telegramFixedCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Caches/ru.keepcoder.Telegram"),
        QStringLiteral("Library/Containers/ru.keepcoder.Telegram/Data/Library/Caches"),
        appSupport + QStringLiteral("Telegram Desktop/tdata/user_data/cache"),
        appSupport + QStringLiteral("Telegram Desktop/tdata/user_data/media_cache"),
        QStringLiteral("Library/Caches/Telegram Desktop"),
    };
    return folders;
}

} // namespace zelvix
