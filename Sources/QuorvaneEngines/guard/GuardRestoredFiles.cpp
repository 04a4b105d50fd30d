/*
 * Remembers restored files by path until their grace ends, measured against the time the caller
 * passes in.
 */
#include "guard/GuardRestoredFiles.h"

namespace zelvix {

void GuardRestoredFiles::add(const QString& path, const QString& sha256, const QDateTime& now)
{
    // Restoring the same path again replaces its digest and restarts the grace.
    m_entries.insert(path, Entry{sha256.toLower(), now.addSecs(graceSeconds)});
}

void GuardRestoredFiles::remove(const QString& path)
{
    m_entries.remove(path);
}

std::optional<QString> GuardRestoredFiles::sparedDigest(const QString& path, const QDateTime& now)
{
    // Clears stale entries of other paths too.
    m_entries.removeIf([&](const auto& entry) { return entry.value().until < now; });
    const auto entry = m_entries.constFind(path);
    if (entry == m_entries.constEnd())
        return std::nullopt;
    return entry->sha256;
}

} // namespace zelvix
