/*
 * Maps each file category to its stored name, title key and symbol through a single switch, from
 * which the public functions each take one field. The reverse lookup goes through the same names,
 * so the two directions cannot drift apart.
 */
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
    // There is no default label, so compilers that check enum switches can report a category
    // without a case. A number outside the enum leaves the switch too and is presented as "other".
    switch (category) {
    case FileCategory::all:
        return {"all", "fileCategoryAll"_key, "square.grid.2x2"};
    case FileCategory::video:
        return {"video", "fileCategoryVideo"_key, "film"};
    case FileCategory::images:
        return {"images", "fileCategoryImages"_key, "photo"};
    case FileCategory::archives:
        return {"archives", "fileCategoryArchives"_key, "archivebox"};
    case FileCategory::documents:
        return {"documents", "fileCategoryDocuments"_key, "doc.text"};
    case FileCategory::incomplete:
        return {"incomplete", "fileCategoryIncomplete"_key, "arrow.down.to.line.circle"};
    case FileCategory::other:
        break;
    }
    return {"other", "fileCategoryOther"_key, "ellipsis.circle"};
}

} // namespace

QString rawValue(FileCategory category)
{
    return QString::fromLatin1(presentation(category).rawValue);
}

std::optional<FileCategory> fromRawValue(const QString& text)
{
    // The match is exact and case-sensitive: "images" gives the images category, while "Images"
    // gives nothing. A new category is found only once it is in `allCases`.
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
