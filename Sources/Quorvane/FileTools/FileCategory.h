#pragma once

#include "FileCategoryFromName.h"
#include "LocalizedKeyFwd.h"

#include <QString>

#include <optional>

namespace zelvix {

/// How the screens show each kind of `FileCategoryFromName.h`.
namespace FileCategories {

/// The case name ("images").
QString rawValue(FileCategory category);
std::optional<FileCategory> fromRawValue(const QString& rawValue);
LocalizedKey titleKey(FileCategory category);
/// The title in the interface language.
QString title(FileCategory category);
/// The symbol name shown beside the title.
QString symbol(FileCategory category);

} // namespace FileCategories

} // namespace zelvix
