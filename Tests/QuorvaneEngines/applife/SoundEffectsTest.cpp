/*
 * Checks which sound is chosen for each event and how the choice falls back when a sound cannot be
 * had. The effects run against a recording player and a temporary dock folder, so nothing is heard
 * and the order of attempts can be compared. The Canberra tests call the static lookups directly,
 * first from system sounds to theme events and then from an event to a file in the data folders.
 */
#include "applife/SoundEffects.h"
#include "applife/CanberraSoundPlayer.h"
#include "applife/SystemSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace zelvix {
namespace {

// Records what would be played; files "made into sounds" and named sounds are configurable.
class RecordingPlayer : public SystemSoundPlayer
{
public:
    // Each attempt is logged before its result is returned, so failed attempts show up too and a
    // test can see the whole fallback chain.
    bool playFile(const QString& path) override
    {
        calls << QStringLiteral("file:") + QFileInfo(path).fileName();
        return fileWorks;
    }
    void playSystemSoundID(quint32 soundID) override { calls << QStringLiteral("id:%1").arg(soundID); }
    bool playNamed(const QString& name) override
    {
        calls << QStringLiteral("named:") + name;
        return named.count(name) > 0;
    }
    void beep() override { calls << QStringLiteral("beep"); }

    QStringList calls;
    // By default each file plays and no named sound exists, so a test sets only what differs.
    bool fileWorks = true;
    std::set<QString> named;
};

class DockFolder
{
public:
    // Both the root and the home lie inside the temporary folder, so dock sounds installed on the
    // machine cannot affect a test.
    platform::HostPaths paths() const { return platform::HostPaths(m_root.path(), m_root.path() + "/home"); }
    // Creates an empty file, which is enough because the recording player never opens it. The name
    // is appended directly to the folder, so dockSoundFolder has to end with a slash. A failed
    // open ends only this helper and marks the test as failed.
    void add(const QString& name)
    {
        const QString folder = m_root.path() + QString::fromLatin1(SoundEffects::dockSoundFolder);
        QDir().mkpath(folder);
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_root;
};

// The folder is never created here, so no file is tried at all: the log holds only the numbers,
// 1001 for the poof and 1000 for the trash.
TEST(SoundEffects, MissingDockFilesFallBackToTheirSystemSounds)
{
    DockFolder dock;
    RecordingPlayer player;
    SoundEffects::playPoofSound(player, dock.paths());
    SoundEffects::playTrashSound(player, dock.paths());
    EXPECT_EQ(player.calls, (QStringList{"id:1001", "id:1000"}));
}

TEST(SoundEffects, ExistingDockFilesArePlayed)
{
    DockFolder dock;
    dock.add(QStringLiteral("poof item off dock.aif"));
    dock.add(QStringLiteral("drag to trash.aif"));
    RecordingPlayer player;
    SoundEffects::playPoofSound(player, dock.paths());
    SoundEffects::playTrashSound(player, dock.paths());
    EXPECT_EQ(player.calls, (QStringList{"file:poof item off dock.aif", "file:drag to trash.aif"}));
}

// Existence alone does not settle the choice: when playFile returns false, the system sound
// follows as a second attempt.
TEST(SoundEffects, AFileThatMakesNoSoundFallsBack)
{
    DockFolder dock;
    dock.add(QStringLiteral("poof item off dock.aif"));
    RecordingPlayer player;
    player.fileWorks = false;
    SoundEffects::playPoofSound(player, dock.paths());
    EXPECT_EQ(player.calls, (QStringList{"file:poof item off dock.aif", "id:1001"}));
}

// The chain stops at the first name that plays. With only Ping known, Glass is still asked first,
// and the beep comes only after both have failed.
TEST(SoundEffects, CleanCompleteTriesGlassThenPingThenBeeps)
{
    RecordingPlayer glass;
    glass.named = {QStringLiteral("Glass"), QStringLiteral("Ping")};
    SoundEffects::playCleanCompleteSound(glass);
    EXPECT_EQ(glass.calls, (QStringList{"named:Glass"}));

    RecordingPlayer ping;
    ping.named = {QStringLiteral("Ping")};
    SoundEffects::playCleanCompleteSound(ping);
    EXPECT_EQ(ping.calls, (QStringList{"named:Glass", "named:Ping"}));

    RecordingPlayer none;
    SoundEffects::playCleanCompleteSound(none);
    EXPECT_EQ(none.calls, (QStringList{"named:Glass", "named:Ping", "beep"}));
}

// Two numbers share one event, and 4095 gives the bell. A name without a mapping gives an empty
// optional instead of a default event.
TEST(CanberraSoundPlayer, MapsSystemSoundsToThemeEvents)
{
    EXPECT_EQ(CanberraSoundPlayer::eventForSoundID(1000), QStringLiteral("trash-empty"));
    EXPECT_EQ(CanberraSoundPlayer::eventForSoundID(1001), QStringLiteral("trash-empty"));
    EXPECT_EQ(CanberraSoundPlayer::eventForSoundID(4095), QStringLiteral("bell"));
    EXPECT_EQ(CanberraSoundPlayer::eventForName(QStringLiteral("Glass")), QStringLiteral("complete"));
    EXPECT_EQ(CanberraSoundPlayer::eventForName(QStringLiteral("Ping")), QStringLiteral("message"));
    EXPECT_FALSE(CanberraSoundPlayer::eventForName(QStringLiteral("Sosumi")));
}

TEST(CanberraSoundPlayer, NamedSoundExistsWhenTheThemeHasItsFile)
{
    QTemporaryDir user;
    QTemporaryDir system;
    // Only the system folder gets the theme tree at first, so the lookup has to move on past a
    // user folder that has none.
    QDir().mkpath(system.path() + "/sounds/freedesktop/stereo");
    QFile message(system.path() + "/sounds/freedesktop/stereo/message.oga");
    ASSERT_TRUE(message.open(QIODevice::WriteOnly));
    message.close();
    const QStringList folders{user.path(), system.path()};
    EXPECT_FALSE(CanberraSoundPlayer::themeFile(QStringLiteral("complete"), folders));
    EXPECT_EQ(CanberraSoundPlayer::themeFile(QStringLiteral("message"), folders), message.fileName());

    // The user's own copy comes first.
    QDir().mkpath(user.path() + "/sounds/freedesktop/stereo");
    // The user's copy ends in ogg and the system's in oga, so the lookup accepts both endings, and
    // the folder order outweighs the ending.
    QFile own(user.path() + "/sounds/freedesktop/stereo/message.ogg");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(CanberraSoundPlayer::themeFile(QStringLiteral("message"), folders), own.fileName());
}

// Relies on XDG_DATA_HOME being set in the test environment, since the first folder is compared
// with its value.
TEST(CanberraSoundPlayer, SearchesTheUsersDataFolderFirst)
{
    const QStringList folders = CanberraSoundPlayer::dataDirectories();
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.front(), qEnvironmentVariable("XDG_DATA_HOME"));
}

} // namespace
} // namespace zelvix
