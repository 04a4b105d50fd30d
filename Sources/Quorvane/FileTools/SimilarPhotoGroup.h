#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace zelvix {

/// One shot of a series.
struct SimilarPhotoItem
{
    using Date = std::chrono::system_clock::time_point;

    /// The file's path.
    QString id;
    std::int64_t sizeBytes = 0;
    /// The shot's time stamp: the file's modification time.
    Date creationDate;
    bool isBestShot = false;
    bool isSelectedForTrash = false;

    const QString& path() const { return id; }
    QString name() const { return id.mid(id.lastIndexOf(QLatin1Char('/')) + 1); }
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
