#pragma once

#include "NativePath.h"
#include "design/Tint.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix {

/// One item of the storage lens: a first-level item of a category folder or of a folder
/// drilled into.
struct StorageLensSubitem
{
    /// The item's identity: its path's `identifier()`.
    QString id;
    QString name;
    /// The path and the URL for showing.
    QString path;
    QString url;
    std::int64_t sizeBytes = 0;
    /// A folder (packages included); only folders can be drilled into.
    bool isDirectory = false;
    /// The item as listed, byte for byte: what drilling down, revealing and the Trash take. A
    /// record made from text alone (a sample) leaves it empty and is named by its url.
    platform::NativePath nativePath;

    platform::NativePath location() const { return nativePath.isEmpty() ? platform::NativePath::fromText(url) : nativePath; }

    friend bool operator==(const StorageLensSubitem& a, const StorageLensSubitem& b)
    {
        return a.id == b.id && a.sizeBytes == b.sizeBytes;
    }
};

/// One of the storage lens's fixed groups of folders, as measured.
struct StorageLensCategory
{
    QString id;
    /// The fixed display title.
    QString title;
    QString icon;
    /// Its platform colour.
    Tint tint = Tint::accent;
    std::int64_t totalBytes = 0;
    /// The largest items, at most five, largest first.
    std::vector<StorageLensSubitem> topItems;

    friend bool operator==(const StorageLensCategory&, const StorageLensCategory&) = default;
};

/// One step of the drill-down path.
struct StorageLensBreadcrumb
{
    /// The id of the item it was made from.
    QString id;
    QString title;
    QString url;
    /// The folder as listed, byte for byte (empty for a breadcrumb made from text alone).
    platform::NativePath nativePath;

    platform::NativePath location() const { return nativePath.isEmpty() ? platform::NativePath::fromText(url) : nativePath; }

    friend bool operator==(const StorageLensBreadcrumb& a, const StorageLensBreadcrumb& b)
    {
        return a.id == b.id;
    }
};

/// A category's folders, before they are measured.
struct StorageLensCategoryRow
{
    QString id;
    QString title;
    QString icon;
    Tint tint = Tint::accent;
    /// Real paths, in order; missing ones are passed over.
    QStringList folders;
};

} // namespace zelvix
