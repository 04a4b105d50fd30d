#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The four groups of the memory-pressure diagnosis; raw values are the Polish labels.
enum class ProcessMemoryCategory { userApps, developerAndAI, systemCore, backgroundDaemons };

namespace ProcessMemoryCategories {
/// userApps, developerAndAI, systemCore, backgroundDaemons.
const QList<ProcessMemoryCategory>& allCases();
/// The label ("Aplikacje Użytkownika", ...).
QString rawValue(ProcessMemoryCategory category);
/// Exactly one of the four labels; anything else is absent.
std::optional<ProcessMemoryCategory> fromRawValue(const QString& raw);
/// The system symbol name shown beside the category.
QString iconName(ProcessMemoryCategory category);
} // namespace ProcessMemoryCategories

} // namespace zelvix
