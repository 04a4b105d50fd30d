/*
 * Gives a file name its kind by looking its extension up in a fixed table of lists, reading
 * nothing but the text it is handed. The first list holding the extension decides; a name without
 * one, or with one no list holds, is `other`.
 */
#include "duplicates/FileCategoryFromName.h"

#include "PackageFolders.h"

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

} // namespace

FileCategory from(const QString& path)
{
    // Only the last component counts, so the dot in a folder such as "/a/b.zip/notes" plays no
    // part; a bare name is used whole.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    // The comparison below is exact and the table is lower case, so "JPG" must become "jpg" to
    // match.
    const QString extension = platform::PackageFolders::pathExtension(name).toLower();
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

} // namespace zelvix::FileCategories
