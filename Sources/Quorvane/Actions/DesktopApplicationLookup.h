#pragma once

#include "ApplicationLookup.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <mutex>

namespace zelvix {

/// The lookup on a freedesktop system. A process of this user is a regular application
/// when its executable's file name is the program of a desktop entry that is a visible,
/// non-terminal application (Type=Application, not NoDisplay, not Hidden, not Terminal).
/// The entries come from `applications/` below the given data folders (XDG_DATA_HOME and
/// XDG_DATA_DIRS by default), earlier folders winning, re-read at most every 30 seconds.
/// Thread-safe.
class DesktopApplicationLookup : public ApplicationLookup
{
public:
    /// Over the host's data folders and its /proc.
    DesktopApplicationLookup();
    /// Over given data folders and a given process folder (tests).
    DesktopApplicationLookup(QStringList dataFolders, QString procRoot);

    std::optional<Application> regularApplication(qint32 pid) override;

    /// The program a desktop entry's Exec line starts: its first word, unquoted, after any
    /// "env NAME=value" prefix, as a file name. Empty when there is none.
    static QString programName(const QString& execLine);

private:
    void reloadIfStale();

    QStringList m_dataFolders;
    QString m_procRoot;
    std::mutex m_mutex;
    QHash<QString, Application> m_byProgram;
    QDateTime m_loadedAt;
};

} // namespace zelvix
