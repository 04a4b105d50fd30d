#pragma once

#include "DesktopEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zelvix::platform {

/// The launcher entries of the application folders, read once and read again when a
/// folder changes. Earlier folders win over later ones for the same identifier, as
/// launchers do. Entries that are hidden or not applications are left out, and so are those
/// that run in a terminal unless the selection keeps them. Thread-safe.
class DesktopEntryIndex
{
public:
    /// The entries of one reading, with the look-ups the application list needs.
    struct Snapshot
    {
        QHash<QString, DesktopEntry> byId;
        QHash<QString, QString> idByPath;
        /// Program file name → identifiers (sorted).
        QHash<QString, QStringList> idsByProgram;
        /// Lower-case window class (the entry's StartupWMClass, its identifier and the
        /// identifier's last dotted part) → identifier.
        QHash<QString, QString> idByWindowClass;
    };

    /// Which application entries a reading keeps.
    enum class Selection {
        /// Entries a window of a running program can come from: no terminal programs.
        launchable,
        /// Every application entry not marked deleted, terminal programs included (an
        /// installed program is installed whether or not it opens a window).
        installed,
    };

    /// `folders` in precedence order; `localeName` ("pl_PL") picks the entry names.
    DesktopEntryIndex(QStringList folders, QString localeName, Selection selection = Selection::launchable);

    /// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS folder's "applications".
    static QStringList standardFolders();

    std::shared_ptr<const Snapshot> snapshot();

    /// The entry in `content`; absent when it is not a shown-or-hidden application entry
    /// that runs outside a terminal.
    static std::optional<DesktopEntry> parse(const QByteArray& content, const QString& id,
                                             const QString& filePath, const QString& localeName);
    /// The application entry in `content` whether hidden or run in a terminal (see the
    /// entry's `hidden` and `terminal`); absent when it is not an application entry.
    static std::optional<DesktopEntry> parseAnyApplication(const QByteArray& content, const QString& id,
                                                           const QString& filePath, const QString& localeName);
    /// An autostart entry in `content` as the session reads it: an application entry, hidden or
    /// switched off or not (see `DesktopEntry::startsAtLogin`), an entry without a Type counting
    /// as one. The one reader of the login items and the Guard. Absent for any other type.
    static std::optional<DesktopEntry> parseAutostartEntry(const QByteArray& content, const QString& id,
                                                           const QString& filePath);
    /// The Exec value split into arguments as GLib splits it: double quotes group (inside them
    /// a backslash escapes the next character), single quotes group with nothing escaped, a
    /// backslash outside quotes keeps the next character; absent when a quote is left open.
    static std::optional<QStringList> splitExec(const QString& exec);
    /// The Exec word that names the entry's `program`, its folder as written ("/opt/foo/foo",
    /// "foo"); empty when the program is a launcher or the Exec value is unusable.
    static QString programWord(const DesktopEntry& entry);
    /// The command that starts the entry without files: field codes for files and URLs
    /// dropped, %i, %c, %k and %% expanded. Empty when the Exec value is unusable.
    static QStringList commandLine(const DesktopEntry& entry);

private:
    static std::optional<DesktopEntry> parseEntry(const QByteArray& content, const QString& id,
                                                  const QString& filePath, const QString& localeName,
                                                  bool typeOptional);
    void scan(const QString& folder, const QString& prefix, Snapshot& into,
              QHash<QString, QDateTime>& stamps) const;
    bool changed() const;

    QStringList m_folders;
    QString m_localeName;
    Selection m_selection = Selection::launchable;
    QMutex m_mutex;
    std::shared_ptr<const Snapshot> m_snapshot;
    QHash<QString, QDateTime> m_stamps;
};

} // namespace zelvix::platform
