#pragma once

#include "APFSSnapshotsScreenModel.h"
#include "ClutterFixture.h"
#include "DesktopClutterScreenModel.h"
#include "applife/SoundEffects.h"
#include "applife/SystemSoundPlayer.h"
#include "fake/FakeToolRunner.h"

#include <QStringList>

#include <memory>

namespace zelvix::test {

/// Hears what the tabs play: "id:1001" for the poof (no Dock sound file here), "beep".
class RecordingSoundPlayer : public SystemSoundPlayer
{
public:
    bool playFile(const QString& path) override
    {
        calls << QStringLiteral("file:") + path;
        return true;
    }
    void playSystemSoundID(quint32 soundID) override { calls << QStringLiteral("id:%1").arg(soundID); }
    bool playNamed(const QString& name) override
    {
        calls << QStringLiteral("named:") + name;
        return false;
    }
    void beep() override { calls << QStringLiteral("beep"); }

    QStringList calls;
};

/// Both tabs' services over fake tools, a fixture home with its own Trash, and a recording
/// sound player. Main thread.
struct SnapshotsClutterServices
{
    platform::FakeToolRunner runner;
    ClutterFixture fx;
    RecordingSoundPlayer sounds;
    QStringList revealed;

    std::function<void()> poof()
    {
        return [this] {
            SoundEffects::playPoofSound(sounds, platform::HostPaths(fx.home() + "/sys", fx.home()));
        };
    }

    APFSSnapshotsScreenModel::Services snapshots()
    {
        return APFSSnapshotsScreenModel::Services::through(runner, poof());
    }

    DesktopClutterScreenModel::Services clutter()
    {
        DesktopClutterScreenModel::Services services;
        services.cleaner = std::make_shared<const DesktopClutterCleaner>(fx.cleaner());
        services.playPoofSound = poof();
        services.beep = [this] { sounds.beep(); };
        services.reveal = [this](const QString& path) { revealed << path; };
        return services;
    }
};

} // namespace zelvix::test
