#pragma once

#include "HostPaths.h"

#include <QString>
#include <QtGlobal>

namespace zelvix {

class SystemSoundPlayer;

/// Short feedback sounds after something was removed: the Dock's poof and trash sounds
/// (each falling back to a system sound number when its file is missing or unusable) and
/// the clean-complete sound ("Glass", else "Ping", else the beep). Stateless; any thread;
/// playback runs on by itself.
class SoundEffects
{
public:
    /// The Dock's sound folder, with its final slash.
    static constexpr const char* dockSoundFolder =
        "/System/Library/Components/CoreAudio.component/Contents/SharedSupport/SystemSounds/dock/";

    static void playPoofSound();
    static void playTrashSound();
    static void playCleanCompleteSound();

    /// The same on another player and file system (tests).
    static void playPoofSound(SystemSoundPlayer& player, const platform::HostPaths& paths);
    static void playTrashSound(SystemSoundPlayer& player, const platform::HostPaths& paths);
    static void playCleanCompleteSound(SystemSoundPlayer& player);

private:
    static void playSound(const QString& filename, quint32 fallbackSystemSoundID, SystemSoundPlayer& player,
                          const platform::HostPaths& paths);
};

} // namespace zelvix
