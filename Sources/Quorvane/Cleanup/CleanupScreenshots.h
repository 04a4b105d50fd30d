#pragma once

#include <QString>

#include <functional>

class QQuickView;

namespace zelvix {

/// Saves the window with the junk estimate in its bottom bar, once the first junk scan of
/// this machine has ended, in English and in Polish ("junk-estimate-<lang>.png"), for a person
/// to look at. Used by scripts/screenshot only. Main thread; returns at once, restores the
/// language and calls `done` when both images are saved.
class CleanupScreenshots
{
public:
    static void save(QQuickView* window, const QString& directory, std::function<void()> done);
};

} // namespace zelvix
