#pragma once

#include "NativePath.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace zelvix {

/// One shot of a series.
struct SimilarPhotoItem
{
    using Date = std::chrono::system_clock::time_point;

    /// The row's identity: the walked path's `identifier()`.
    QString id;
    std::int64_t sizeBytes = 0;
    /// The shot's time stamp: the file's modification time.
    Date creationDate;
    bool isBestShot = false;
    bool isSelectedForTrash = false;
    /// The file as walked, byte for byte: what the actions take. A record made from text
    /// alone (a sample) leaves it empty and is named by its id.
    platform::NativePath nativePath;

    /// The file to act on.
    platform::NativePath location() const { return nativePath.isEmpty() ? platform::NativePath::fromText(id) : nativePath; }
    /// The path for showing.
    QString path() const { return location().displayText(); }
    QString name() const { return location().displayName(); }
    bool operator==(const SimilarPhotoItem&) const = default;
};

/// Shots taken seconds apart, oldest first; at least two.
struct SimilarPhotoGroup
{
    /// A fresh UUID.
    QString id;
    QString title;
    std::vector<SimilarPhotoItem> items;

    /// The size of every shot selected for the Trash.
    std::int64_t totalWastedBytes() const
    {
        std::int64_t total = 0;
        for (const SimilarPhotoItem& item : items) {
            if (item.isSelectedForTrash)
                total += item.sizeBytes;
        }
        return total;
    }
    bool operator==(const SimilarPhotoGroup&) const = default;
};

} // namespace zelvix
