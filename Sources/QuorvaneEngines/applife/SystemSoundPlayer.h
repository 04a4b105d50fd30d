#pragma once

#include <QString>
#include <QtGlobal>

namespace zelvix {

/// The desktop's sound facility: plays a sound file, a system sound by number, a named
/// system sound, or the alert beep. Every call starts playback and returns at once.
/// Thread-safe.
class SystemSoundPlayer
{
public:
    virtual ~SystemSoundPlayer() = default;

    /// Makes a sound of the file and plays it; false when no sound could be made of it.
    virtual bool playFile(const QString& path) = 0;
    virtual void playSystemSoundID(quint32 soundID) = 0;
    /// Plays the named system sound ("Glass"); false when the system has no such sound.
    virtual bool playNamed(const QString& name) = 0;
    virtual void beep() = 0;

    static SystemSoundPlayer& system();
};

} // namespace zelvix
