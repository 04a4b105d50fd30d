// The messenger sweeper in this system's homes: each application's configuration folder,
// its Flatpak's (with the Flatpak's cache folder) and its Snap's, through the Snap's link to
// its current revision and no other link.

#include "ByteListing.h"
#include "MediaSweepersFixture.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

struct HomeCase
{
    const char* app;
    /// Relative to home, as the user's disk has it (a Snap's revision folder spelled out).
    const char* folder;
};

// Every row runs alone in a fresh home, so its one folder has to be enough for the application to
// be found. Rows starting with ".var/app" are Flatpak homes, those starting with "snap" are Snap
// homes, and the rest are plain configuration or data folders.
const HomeCase homeCases[] = {
    {"telegram", ".local/share/TelegramDesktop/tdata/user_data/media_cache"},
    {"telegram", ".var/app/org.telegram.desktop/data/TelegramDesktop/tdata/user_data/cache"},
    {"telegram", ".var/app/org.telegram.desktop/cache"},
    {"telegram", "snap/telegram-desktop/4521/.local/share/TelegramDesktop/tdata/user_data/cache"},
    {"discord", ".config/discord/Cache"},
    {"discord", ".var/app/com.discordapp.Discord/config/discord/Code Cache"},
    {"discord", ".var/app/com.discordapp.Discord/cache"},
    {"discord", "snap/discord/178/.config/discord/GPUCache"},
    {"slack", ".config/Slack/Service Worker/CacheStorage"},
    {"slack", ".var/app/com.slack.Slack/config/Slack/Cache"},
    {"slack", "snap/slack/118/.config/Slack/GPUCache"},
    {"teams", ".config/Microsoft/Microsoft Teams/Cache"},
    {"zoom", ".var/app/us.zoom.Zoom/cache"},
    {"signal", ".config/Signal/Cache"},
    {"signal", ".var/app/org.signal.Signal/config/Signal/GPUCache"},
    {"signal", "snap/signal-desktop/612/.config/Signal/Code Cache"},
    {"skype", ".config/skypeforlinux/Cache"},
    {"skype", ".var/app/com.skype.Client/cache"},
    {"skype", "snap/skype/301/.config/skypeforlinux/GPUCache"},
    {"viber", ".var/app/com.viber.Viber/cache"},
    {"wechat", ".var/app/com.tencent.WeChat/cache"},
    {"mattermost", ".config/Mattermost/Code Cache"},
    {"mattermost", ".var/app/com.mattermost.Desktop/config/Mattermost/Cache"},
    {"mattermost", "snap/mattermost-desktop/640/.config/Mattermost/GPUCache"},
    {"element", ".config/Element/Cache"},
    {"element", ".var/app/im.riot.Riot/config/Element/GPUCache"},
    {"element", "snap/element-desktop/77/.config/Element/Cache"},
};

/// "snap/<name>/<revision>/…": the Snap's folder and revision, else nothing.
std::optional<std::pair<QString, QString>> snapOf(const QString& folder)
{
    // "snap/slack/118/.config/Slack/GPUCache" gives "snap/slack" and "118";
    // ".config/discord/Cache" starts with another part and gives nothing. The size is tested
    // first, so the indexes below stay in range.
    const QStringList parts = folder.split('/');
    if (parts.size() < 3 || parts[0] != "snap")
        return std::nullopt;
    return std::make_pair("snap/" + parts[1], parts[2]);
}

} // namespace

// The two removable entries add up to 400,000 + 200,000 = 600,000 bytes, above the scan's
// threshold of 500,000. The four spared files hold 1,000 bytes each and must not appear in the
// total, which shows that the scan applies the same spare rule as the clean.
TEST(MessengerLinuxHomesTest, EveryHomeOfEveryApplicationIsFoundAndEmptiedByTheSpareRule)
{
    for (const HomeCase& c : homeCases) {
        SCOPED_TRACE(c.folder);
        MediaSweepersFixture fx;
        const QString folder = QString::fromLatin1(c.folder);
        fx.tree.makeFile("home/" + folder + "/data_1", 400000);
        fx.tree.makeFile("home/" + folder + "/index/entry", 200000);
        // Spared: a database with its journal, settings, a sign-in file.
        fx.tree.makeFile("home/" + folder + "/media.db", 1000);
        fx.tree.makeFile("home/" + folder + "/media.db-wal", 1000);
        fx.tree.makeFile("home/" + folder + "/Cookies", 1000);
        fx.tree.makeFile("home/" + folder + "/settings.json", 1000);
        // Only Snap rows get a "current" link, with the bare revision as its target:
        // "snap/discord/current" leads to "178". The scan has to go through that link yet report
        // the folder under the revision's own name.
        const auto snap = snapOf(folder);
        if (snap)
            fx.tree.makeLink("home/" + snap->first + "/current", snap->second);
        // A Snap's folder is named through its revision, as the disk holds it.
        const QString listed = fx.home(folder);

        const auto apps = fx.messengers().scanMessengers();
        ASSERT_EQ(apps.size(), 1u);
        EXPECT_EQ(apps[0].id, QLatin1String(c.app));
        EXPECT_EQ(apps[0].cacheURLs, QStringList{listed});
        EXPECT_EQ(apps[0].totalBytes, 600000);

        // Taken after the scan and just before the clean, so the difference between the two
        // listings is the work of the clean alone.
        const QStringList before = byteListing(fx.home());
        const auto outcome = fx.messengers().cleanSelectedCaches(apps);
        // Exactly the unspared entries went, directly; nothing else changed.
        EXPECT_EQ(outcome.cleanedCount, 2);
        // The folder "index" goes as one entry together with the file inside it, which is why the
        // count above is 2 although two files and a folder have left the disk.
        EXPECT_EQ(linesGone(before, byteListing(fx.home())), linesAt(before, {folder + "/data_1", folder + "/index"}));
        EXPECT_TRUE(fx.trashed().isEmpty());
        for (const char* spared : {"media.db", "media.db-wal", "Cookies", "settings.json"})
            EXPECT_TRUE(fx.tree.has("home/" + folder + "/" + spared)) << spared;
    }
}

// Each planted file holds 900,000 bytes, well above the threshold, so an empty result can only
// come from the link being refused and not from the size.
TEST(MessengerLinuxHomesTest, ASnapsLinkLeadingAnywhereButASiblingRevisionFindsNothing)
{
    // From home/snap/discord the first target leads to home/elsewhere, where a full cache waits.
    // The others are an absolute path, the Snap's own folder and its parent.
    for (const char* target : {"../../elsewhere", "/tmp", ".", ".."}) {
        SCOPED_TRACE(target);
        MediaSweepersFixture fx;
        fx.tree.makeFile("home/elsewhere/.config/discord/Cache/blob", 900000);
        // A decoy beside the link: code that kept only the last part of "../../elsewhere" would
        // take it for a sibling revision and find this cache.
        fx.tree.makeFile("home/snap/discord/elsewhere/.config/discord/Cache/blob", 900000);
        fx.tree.makeLink("home/snap/discord/current", QString::fromLatin1(target));
        EXPECT_TRUE(fx.messengers().scanMessengers().empty());
    }
    // The revision folder itself a link: absent too.
    MediaSweepersFixture fx;
    fx.tree.makeFile("outside/.config/discord/Cache/blob", 900000);
    fx.tree.makeLink("home/snap/discord/178", fx.tree.path("outside"));
    // Here the link is well formed and names a sibling, so what must stop the scan is the next
    // step, where "178" turns out to lead out of the home folder.
    fx.tree.makeLink("home/snap/discord/current", "178");
    EXPECT_TRUE(fx.messengers().scanMessengers().empty());
}

// This folder holds Zoom's own data and not just a cache, so the spare rule reaches into
// subfolders: "conf" stays because of the settings file in it, while "thumbs" holds nothing spared
// and goes whole. The total is 400,000 + 200,000 bytes, without the database, and the two entries
// land in the trash instead of being deleted directly.
TEST(MessengerLinuxHomesTest, ZoomsOwnDataFolderKeepsItsStoresAndGivesItsLooseFilesToTheTrash)
{
    MediaSweepersFixture fx;
    fx.tree.makeFile("home/.zoom/data/zoomus.enc.db", 300000);
    fx.tree.makeFile("home/.zoom/data/conf/meeting.json", 100);
    fx.tree.makeFile("home/.zoom/data/thumbs/a.png", 400000);
    fx.tree.makeFile("home/.zoom/data/avatar.bin", 200000);
    const auto apps = fx.messengers().scanMessengers();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].id, "zoom");
    EXPECT_EQ(apps[0].totalBytes, 600000);
    fx.messengers().cleanSelectedCaches(apps);
    EXPECT_TRUE(fx.tree.has("home/.zoom/data/zoomus.enc.db"));
    EXPECT_TRUE(fx.tree.has("home/.zoom/data/conf/meeting.json"));
    EXPECT_FALSE(fx.tree.has("home/.zoom/data/thumbs"));
    EXPECT_FALSE(fx.tree.has("home/.zoom/data/avatar.bin"));
    EXPECT_EQ(fx.trashed().size(), 2);
}
