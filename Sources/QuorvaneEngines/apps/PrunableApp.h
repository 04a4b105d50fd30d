#pragma once

#include "RemovalCandidate.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix {

/// An application with enough unused localisation folders to be worth pruning.
struct PrunableApp
{
    /// The bundle's full path; identifies the application in the selection.
    QString id;
    /// The bundle's file name without its "app" extension.
    QString name;
    /// The bundle as listed (the same path as `id`).
    QString path;
    /// The sum of the sizes of `prunableLanguages` (not the whole bundle).
    std::int64_t totalBytes = 0;
    /// The "lproj" folders that pruning moves, in listing order.
    QStringList prunableLanguages;
    /// Each of `prunableLanguages` as the scan found it, in the same order: pruning moves a
    /// folder only while it is still that folder, unchanged.
    std::vector<platform::RemovalCandidate> listedLanguages;
    /// The names of the "lproj" folders that stay, without the extension, as on disk.
    QStringList keptLanguages;
};

} // namespace zelvix
