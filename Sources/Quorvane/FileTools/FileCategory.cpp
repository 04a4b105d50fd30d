#include "FileCategory.h"

#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::FileCategories {
namespace {

struct Presentation
{
    const char* rawValue;
    LocalizedKey titleKey;
    const char* symbol;
};

Presentation presentation(FileCategory category)
{
    using K = LocalizedKey;
    switch (category) {
    case FileCategory::all:
        return {"all", K::fileCategoryAll, "square.grid.2x2"};
    case FileCategory::video:
        return {"video", K::fileCategoryVideo, "film"};
    case FileCategory::images:
        return {"images", K::fileCategoryImages, "photo"};
    case FileCategory::archives:
        return {"archives", K::fileCategoryArchives, "archivebox"};
    case FileCategory::documents:
        return {"documents", K::fileCategoryDocuments, "doc.text"};
    case FileCategory::incomplete:
        return {"incomplete", K::fileCategoryIncomplete, "arrow.down.to.line.circle"};
    case FileCategory::other:
        break;
    }
    return {"other", K::fileCategoryOther, "ellipsis.circle"};
}

} // namespace

QString rawValue(FileCategory category)
{
    return QString::fromLatin1(presentation(category).rawValue);
}

std::optional<FileCategory> fromRawValue(const QString& text)
{
    for (FileCategory category : allCases) {
        if (rawValue(category) == text)
            return category;
    }
    return std::nullopt;
}

LocalizedKey titleKey(FileCategory category)
{
    return presentation(category).titleKey;
}

QString title(FileCategory category)
{
    return t(titleKey(category));
}

QString symbol(FileCategory category)
{
    return QString::fromLatin1(presentation(category).symbol);
}

} // namespace zelvix::FileCategories
