#include "FileCategory.h"

#include "FilePackages.h"
#include "LocalizedKey.h"
#include "Text.h"

#include <QStringView>

#include <initializer_list>

namespace zelvix::FileCategories {
namespace {

struct ExtensionList
{
    FileCategory category;
    std::initializer_list<const char*> extensions;
};

// Tested in this order; no extension stands in two lists.
const ExtensionList kLists[] = {
    {FileCategory::video, {"mp4", "mov", "mkv", "avi", "m4v", "webm", "wmv", "flv", "ts"}},
    {FileCategory::images,
     {"jpg", "jpeg", "png", "heic", "gif", "webp", "tiff", "tif", "raw", "cr2", "nef", "svg", "bmp"}},
    {FileCategory::archives, {"zip", "dmg", "tar", "gz", "tgz", "iso", "pkg", "7z", "rar", "bz2", "xz"}},
    {FileCategory::documents,
     {"pdf", "doc", "docx", "pages", "xls", "xlsx", "numbers", "ppt", "pptx", "key", "txt", "rtf", "md",
      "psd", "ai", "sketch", "xcworkspace", "xcodeproj", "blend"}},
    {FileCategory::incomplete, {"crdownload", "part", "download", "tmp", "partial"}},
};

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

FileCategory from(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    const QString extension = FilePackages::pathExtension(name).toLower();
    if (extension.isEmpty())
        return FileCategory::other;
    for (const ExtensionList& list : kLists) {
        for (const char* candidate : list.extensions) {
            if (extension == QLatin1String(candidate))
                return list.category;
        }
    }
    return FileCategory::other;
}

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
