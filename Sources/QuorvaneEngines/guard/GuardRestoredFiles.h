#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace zelvix {

/// Files the user just put back from the vault, each with the digest it had when it was
/// isolated: for a short while the live watch takes the file landing back in its folder for
/// what it is, not for a new arrival. A file whose bytes differ is judged as usual. Main thread.
class GuardRestoredFiles
{
public:
    /// How long a restored file is spared.
    static constexpr qint64 graceSeconds = 60;

    void add(const QString& path, const QString& sha256, const QDateTime& now);
    void remove(const QString& path);
    /// The digest the file at `path` must still have to be spared; none once the grace has
    /// passed (the entry is then forgotten) or for a path never restored.
    std::optional<QString> sparedDigest(const QString& path, const QDateTime& now);

private:
    struct Entry
    {
        QString sha256;
        QDateTime until;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace zelvix
