/*
 * Turns each sound request into one of two libcanberra calls: play a given file, or play an event
 * id of the sound theme. System sound numbers and sound names are first mapped to event ids, and a
 * named sound is played only once a theme file for its event has been found on disk, so that
 * callers learn when to fall back. Playback goes through one context made in the constructor; if
 * that fails, the pointer stays null and the play calls do nothing or return false.
 */
#include "applife/CanberraSoundPlayer.h"

#include <QDir>
#include <QFileInfo>

#include <canberra.h>

namespace zelvix {

SystemSoundPlayer& SystemSoundPlayer::system()
{
    // Built on the first call, which C++ makes thread-safe, and destroyed at program exit.
    static CanberraSoundPlayer player;
    return player;
}

CanberraSoundPlayer::CanberraSoundPlayer()
{
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        // Null is the one mark of a failed set-up that the destructor and the play methods test.
        m_context = nullptr;
        return;
    }
    // The property list is variadic, so the closing nullptr is what ends it.
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Zelvix", CA_PROP_APPLICATION_ID,
                            "com.zelvix.app", nullptr);
}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraSoundPlayer::playFile(const QString& path)
{
    if (!m_context || !QFileInfo(path).isReadable())
        return false;
    // Kept in a local so that the bytes behind constData() live until the call returns.
    const QByteArray file = QFile::encodeName(path);
    return ca_context_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.constData(), nullptr) == CA_SUCCESS;
}

void CanberraSoundPlayer::playSystemSoundID(quint32 soundID)
{
    playEvent(eventForSoundID(soundID));
}

bool CanberraSoundPlayer::playNamed(const QString& name)
{
    const auto event = eventForName(name);
    if (!event || !themeFile(*event, dataDirectories()))
        return false;
    // The result is dropped: true tells the caller that the theme has the sound, not that a device
    // played it.
    playEvent(*event);
    return true;
}

void CanberraSoundPlayer::beep()
{
    playEvent(QStringLiteral("bell"));
}

bool CanberraSoundPlayer::playEvent(const QString& event)
{
    if (!m_context)
        return false;
    const QByteArray id = event.toUtf8();
    return ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.constData(), nullptr) == CA_SUCCESS;
}

QString CanberraSoundPlayer::eventForSoundID(quint32 soundID)
{
    switch (soundID) {
    case 1000: // the Dock's trash sound
    case 1001: // the Dock's poof
        return QStringLiteral("trash-empty");
    default:
        return QStringLiteral("bell");
    }
}

std::optional<QString> CanberraSoundPlayer::eventForName(const QString& name)
{
    if (name == QLatin1String("Glass"))
        return QStringLiteral("complete");
    if (name == QLatin1String("Ping"))
        return QStringLiteral("message");
    return std::nullopt;
}

std::optional<QString> CanberraSoundPlayer::themeFile(const QString& event,
                                                      const QStringList& dataDirectories)
{
    // The first hit wins: an earlier data folder beats a later one, then stereo beats mono, then
    // .oga beats .ogg and .wav. For "complete" under /usr/share the first path tried is
    // /usr/share/sounds/freedesktop/stereo/complete.oga.
    for (const QString& directory : dataDirectories) {
        for (const char* subfolder : {"stereo", "mono"}) {
            for (const char* suffix : {".oga", ".ogg", ".wav"}) {
                const QString path = directory + QStringLiteral("/sounds/freedesktop/") +
                                     QLatin1String(subfolder) + QLatin1Char('/') + event +
                                     QLatin1String(suffix);
                if (QFileInfo(path).isFile())
                    return path;
            }
        }
    }
    return std::nullopt;
}

QStringList CanberraSoundPlayer::dataDirectories()
{
    QStringList directories;
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A variable set to nothing counts as unset. With both unset the list is ~/.local/share,
    // /usr/local/share, /usr/share.
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    directories << home;
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    // An empty part, as in "/a::/b", would otherwise become a search at the root of the file
    // system.
    for (const QString& directory : system.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        directories << directory;
    return directories;
}

} // namespace zelvix
