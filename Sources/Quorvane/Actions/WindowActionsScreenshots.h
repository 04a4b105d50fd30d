#pragma once

#include <QString>

#include <functional>

class QQuickView;

namespace zelvix {

/// Takes the window's action parts in turn and saves each as a PNG in a folder, for a person
/// to look at: the tools tab, the command palette open on a search, the hung-applications
/// banner over a real process that stopped answering (a child stopped by the screenshot run),
/// the battery-health screen with the host's record and with a sample laptop record, and the
/// confirmations before the Trash is emptied and Docker pruned, in English and Polish. Used
/// by scripts/screenshot only. Main thread; returns at once, leaves the window on the
/// dashboard and calls `done` when every image is saved.
class WindowActionsScreenshots
{
public:
    static void save(QQuickView* window, const QString& directory, std::function<void()> done);
};

} // namespace zelvix
