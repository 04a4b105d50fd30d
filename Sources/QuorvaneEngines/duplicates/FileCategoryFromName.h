#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace zelvix {

/// The file kinds and the kind of a name (QML: the namespace `FileCategories`, registered by
/// `FileCategory.h`, whose enumeration the category pills carry and the finders take back,
/// `FileCategories.FileCategory.images`).
namespace FileCategories {
Q_NAMESPACE

/// The kinds the file finders sort files into, decided by the name's extension alone.
/// `all` is only a filter value: no file is ever of kind `all`.
enum class FileCategory { all, video, images, archives, documents, incomplete, other };
Q_ENUM_NS(FileCategory)

/// Every kind in the order the screens offer them.
inline constexpr std::array<FileCategory, 7> allCases = {
    FileCategory::all,       FileCategory::video,      FileCategory::images, FileCategory::archives,
    FileCategory::documents, FileCategory::incomplete, FileCategory::other};

/// The kind of the file at `path` (or of a bare name) by its lower-cased last extension;
/// never `all`. Touches no file.
FileCategory from(const QString& path);

} // namespace FileCategories

using FileCategory = FileCategories::FileCategory;

} // namespace zelvix
