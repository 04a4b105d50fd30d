#pragma once

#include <QString>

#include <functional>

class QQuickView;

namespace zelvix {

/// Saves the tools tab's sweeper cards as PNGs, in English and Polish, for a person to look at:
/// the Spotlight index doctor as this machine answers it (and after a re-index), the Time
/// Machine exclusions of this home (and after a toggle), and the system caches card after a
/// refresh. The refresh runs this machine's font
/// cache tool for real, on a private home holding two old crash reports and a thumbnail
/// cache, so nothing of the user's is touched. Used by scripts/screenshot only. Main thread;
/// returns at once, puts the language and the tools tab back and calls `done` at the end.
class SweepersScreenshots
{
public:
    static void save(QQuickView* window, const QString& directory, std::function<void()> done);
};

} // namespace zelvix
