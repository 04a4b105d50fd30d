#pragma once

#include "applife/SystemSoundPlayer.h"

#include <QStringList>

#include <optional>

struct ca_context;

namespace zelvix {

/// Sounds through libcanberra and the freedesktop sound theme. System sound numbers and
/// the system's sound names become theme events: 1000 and 1001 "trash-empty", "Glass"
/// "complete", "Ping" "message", the beep "bell". A named sound exists when the theme
/// has a file for its event. Nothing is reported when no sound device is there.
class CanberraSoundPlayer final : public SystemSoundPlayer
{
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

    bool playFile(const QString& path) override;
    void playSystemSoundID(quint32 soundID) override;
    bool playNamed(const QString& name) override;
    void beep() override;

    /// The theme event a system sound number stands for.
    static QString eventForSoundID(quint32 soundID);
    /// The theme event of a named system sound; absent for names without one.
    static std::optional<QString> eventForName(const QString& name);
    /// The theme file of `event` in the "freedesktop" theme under these data folders
    /// (XDG_DATA_HOME first, then XDG_DATA_DIRS), or absent.
    static std::optional<QString> themeFile(const QString& event, const QStringList& dataDirectories);
    /// The data folders the sound theme is searched in.
    static QStringList dataDirectories();

private:
    bool playEvent(const QString& event);

    ca_context* m_context = nullptr;
};

} // namespace zelvix
