#pragma once

#include "AppLanguage.h"

#include <QString>

#include <functional>
#include <vector>

namespace zelvix {

/// Saves the shredder screen for a person to look at, in each language: empty
/// ("shredder-empty-<lang>.png"), with a queue and its confirmation ("shredder-queued-…") and
/// after a batch with one failure, both banners ("shredder-banners-…"). The items are made in
/// a temporary folder of the run's own and destroyed there. Used by scripts/screenshot only.
/// Main thread; returns at once and calls `done` when every image is saved.
class FileShredderScreenshots
{
public:
    static void save(const QString& directory, const std::vector<AppLanguage>& languages, std::function<void()> done);
};

} // namespace zelvix
