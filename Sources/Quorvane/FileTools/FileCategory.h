#pragma once

#include "duplicates/FileCategoryFromName.h"
#include "texts/LocalizedKey.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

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

/// Registers the duplicate engine's `FileCategories` with QML under that name: the engine
/// stays on Qt Core alone, so its namespace cannot declare itself.
namespace FileCategoriesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::FileCategories)
QML_NAMED_ELEMENT(FileCategories)
} // namespace FileCategoriesForeign

} // namespace zelvix
