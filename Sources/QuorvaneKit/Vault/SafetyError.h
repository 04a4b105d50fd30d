#pragma once

#include "GuardSentenceError.h"

#include <QString>

namespace zelvix {

/// Why the path safety guard refused a path: one of the kit's refusals with the path as its
/// value (`sentence()`; the description is its Polish text); nothing on disk has changed when
/// it is thrown. The first five kinds are the macOS ones; the others name this system's own places.
class SafetyError : public GuardSentenceError
{
public:
    enum class Kind {
        sipProtectedPath,
        systemProtectedPath,
        symlinkTraversalDetected,
        invalidPath,
        excessiveBatchCount,
        /// A file of the operating system itself ("/etc", "/usr", "/proc", ...).
        operatingSystemPath,
        /// A folder that only moves as a whole never: "/", "/home", the home folder, its
        /// top-level user folders and the volume folders.
        protectedFolder,
        /// The application's own data, vault or settings.
        applicationDataPath,
        /// An item in a folder shared by all users that belongs to someone else.
        otherUsersItem,
        /// A restore that would land in a start-up place the item did not come from.
        persistenceDestination,
    };

    static SafetyError sipProtectedPath(const QString& path);
    static SafetyError systemProtectedPath(const QString& path);
    static SafetyError symlinkTraversalDetected(const QString& original, const QString& resolved);
    static SafetyError invalidPath(const QString& path);
    /// A path that is none, told by the kit's own sentence for why (an empty path, say).
    static SafetyError invalidPath(const GuardSentence& why);
    static SafetyError excessiveBatchCount(int count);
    static SafetyError operatingSystemPath(const QString& path);
    static SafetyError protectedFolder(const QString& path);
    static SafetyError applicationDataPath(const QString& path);
    static SafetyError otherUsersItem(const QString& path);
    static SafetyError persistenceDestination(const QString& path);

    Kind kind() const { return m_kind; }
    /// The path (for the traversal: the path as given); empty for the batch count.
    const QString& path() const { return m_path; }
    /// The traversal's resolved path; empty for the other kinds.
    const QString& resolvedPath() const { return m_resolved; }
    int count() const { return m_count; }

    friend bool operator==(const SafetyError& a, const SafetyError& b)
    {
        return a.m_kind == b.m_kind && a.m_path == b.m_path && a.m_resolved == b.m_resolved &&
               a.m_count == b.m_count;
    }

private:
    SafetyError(Kind kind, GuardSentence sentence, QString path, QString resolved = {}, int count = 0);

    Kind m_kind;
    QString m_path;
    QString m_resolved;
    int m_count;
};

} // namespace zelvix
