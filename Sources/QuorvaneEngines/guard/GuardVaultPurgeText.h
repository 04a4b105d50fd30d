#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zelvix::GuardVaultPurgeText {

/// What the start-up purge of the quarantine vault says it removed for good: the age limit,
/// how many items and their names, the counts in correct Polish ("Limit wieku kwarantanny
/// (30 dni): trwale usunięto 2 elementy — a.exe, b.sh").
QString message(std::int64_t maxAgeDays, const QStringList& removedNames);

} // namespace zelvix::GuardVaultPurgeText
