#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace zelvix {

/// The commonest trace of file-encrypting ransomware as it runs: many files of one folder
/// renamed in place, within seconds, to an extension no known file type uses (a family's own
/// one, or random letters per victim). Fed with renames as they happen, it answers the files
/// of a folder once they make a burst; the folder then starts counting afresh. Whether the
/// files are encrypted is for the caller to confirm from their contents. One thread at a time.
class RenameBurstDetector
{
public:
    static constexpr int burstSize = 20;
    static constexpr double windowSeconds = 10.0;

    /// Whether `name` ends in an extension that no file type known to the system uses (and
    /// that is no mere number, as a rotated log's ".1" is).
    static bool hasUnknownExtension(const QString& name);
    /// Whether renaming `from` to `to` is the pattern: both in one folder, the extension
    /// changed, the new one unknown, and not a temporary name (hidden, or the new name with
    /// something after it) traded for the real one.
    static bool isSuspectRename(const QString& from, const QString& to);

    /// Notes one suspect rename to `path` at `seconds` (monotonic); answers the folder's
    /// files renamed within the window when they now number `burstSize`.
    std::optional<QStringList> note(const QString& path, double seconds);

private:
    struct Rename
    {
        QString path;
        double at = 0;
    };
    QHash<QString, std::deque<Rename>> m_byFolder;
};

} // namespace zelvix
