#pragma once

#include "texts/LocalizedKey.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The four groups of the memory-pressure diagnosis. Raw values (the Polish names) identify a
/// group where the diagnosis is passed on as a record; screens show `title`.
enum class ProcessMemoryCategory { userApps, developerAndAI, systemCore, backgroundDaemons };

namespace ProcessMemoryCategories {
/// userApps, developerAndAI, systemCore, backgroundDaemons.
const QList<ProcessMemoryCategory>& allCases();
/// The identifier ("Aplikacje Użytkownika", ...).
QString rawValue(ProcessMemoryCategory category);
/// Exactly one of the four labels; anything else is absent.
std::optional<ProcessMemoryCategory> fromRawValue(const QString& raw);
/// The key of the group's name.
LocalizedKey titleKey(ProcessMemoryCategory category);
/// The group's name in the interface language ("User Applications").
QString title(ProcessMemoryCategory category);
/// The system symbol name shown beside the category.
QString iconName(ProcessMemoryCategory category);
} // namespace ProcessMemoryCategories

} // namespace zelvix
