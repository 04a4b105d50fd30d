#pragma once

#include "TimeMachineCategory.h"

#include <QString>
#include <QUrl>

#include <cstdint>

namespace zelvix {

/// A large cache folder proposed for leaving out of backups, identified by its path.
struct TimeMachineCandidate
{
    /// Equal to `path`.
    QString id;
    /// Display name from the candidate table.
    QString name;
    /// Absolute path of the folder.
    QString path;
    /// The file URL of `path`.
    QUrl url;
    /// Bytes of the regular files in the folder (hidden ones left out).
    std::int64_t estimatedSize = 0;
    /// Its category from the candidate table.
    TimeMachineCategory category = TimeMachineCategory::xcodeBuilds;
    /// The folder is left out of backups.
    bool isExcluded = false;

    TimeMachineCandidate() = default;
    TimeMachineCandidate(QString name, QString path, QUrl url, std::int64_t estimatedSize,
                         TimeMachineCategory category,
                         bool isExcluded)
        : id(path), name(std::move(name)), path(std::move(path)), url(std::move(url)),
          estimatedSize(estimatedSize), category(category), isExcluded(isExcluded)
    {
    }

    bool operator==(const TimeMachineCandidate&) const = default;
};

} // namespace zelvix
