#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelvix {

/// The strings the user trusts in the Guard module (persistence, extension, profile and DNS
/// threat identifiers, privacy clients, paths), compared exactly, and their file: one compact
/// JSON array sorted by code point, "/" written as "\/". Read once at creation; every change
/// rewrites the file atomically. A file that cannot be decoded is kept beside it as
/// "<name>.corrupt" before the first change replaces it. Not synchronised: the engine calls
/// it one operation at a time.
class GuardAllowlist
{
public:
    /// $XDG_DATA_HOME (Qt's generic data location) + "/Zelvix/Guard/guard_allowlist.json".
    static QString defaultFilePath();

    /// Loads `filePath`; a missing, unreadable or undecodable file gives an empty list and
    /// nothing is created.
    explicit GuardAllowlist(QString filePath);

    const QString& filePath() const { return m_filePath; }
    bool contains(const QString& entry) const { return m_entries.contains(entry); }
    /// The members in code-point order.
    QStringList sortedEntries() const;

    /// Adds (no change when present) and rewrites the file; answers whether it was written.
    /// The list keeps the change either way.
    bool add(const QString& entry);
    /// Removes (no change when absent) and rewrites the file; answers whether it was written.
    bool remove(const QString& entry);
    /// Removes every member `retired` accepts and, when one went, rewrites the file once;
    /// answers how many went.
    qsizetype removeRetired(const std::function<bool(const QString&)>& retired);

    /// The file's bytes for `entries` as given.
    static QByteArray encode(const QStringList& entries);
    /// The members of any JSON array of strings; nothing for anything else.
    static std::optional<QSet<QString>> decode(const QByteArray& bytes);

private:
    bool save();

    QString m_filePath;
    QSet<QString> m_entries;
    bool m_keepUndecodableFile = false;
};

} // namespace zelvix
