/*
 * Plays feedback sounds with a fallback for each. The overloads without a player pass the system
 * player, and host paths where needed, to the ones that do the work. The two Dock sounds share
 * playSound, which tries a file and then a sound number; the completion sound tries two names and
 * ends with the beep.
 */
#include "applife/SoundEffects.h"

#include "applife/SystemSoundPlayer.h"

#include <QFileInfo>

namespace zelvix {

void SoundEffects::playPoofSound()
{
    playPoofSound(SystemSoundPlayer::system(), platform::HostPaths());
}

void SoundEffects::playTrashSound()
{
    playTrashSound(SystemSoundPlayer::system(), platform::HostPaths());
}

void SoundEffects::playCleanCompleteSound()
{
    playCleanCompleteSound(SystemSoundPlayer::system());
}

void SoundEffects::playPoofSound(SystemSoundPlayer& player, const platform::HostPaths& paths)
{
    playSound(QStringLiteral("poof item off dock.aif"), 1001, player, paths);
}

void SoundEffects::playTrashSound(SystemSoundPlayer& player, const platform::HostPaths& paths)
{
    playSound(QStringLiteral("drag to trash.aif"), 1000, player, paths);
}

void SoundEffects::playCleanCompleteSound(SystemSoundPlayer& player)
{
    // With CanberraSoundPlayer this tries the theme events "complete", then "message", then
    // "bell".
    if (player.playNamed(QStringLiteral("Glass")))
        return;
    if (player.playNamed(QStringLiteral("Ping")))
        return;
    player.beep();
}

void SoundEffects::playSound(const QString& filename, quint32 fallbackSystemSoundID,
                             SystemSoundPlayer& player, const platform::HostPaths& paths)
{
    const QString path = QString::fromLatin1(dockSoundFolder) + filename;
    const QString file = paths.map(path);
    // The number is used both when the file is missing and when the player refuses it. On
    // CanberraSoundPlayer the poof's 1001 then becomes "trash-empty".
    if (QFileInfo::exists(file) && player.playFile(file))
        return;
    player.playSystemSoundID(fallbackSystemSoundID);
}

} // namespace zelvix
