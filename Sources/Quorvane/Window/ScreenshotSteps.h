#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QQuickItem;
class QQuickView;

namespace zelvix {

class MenuBarView;

/// A timed sequence of steps over the menu-bar window for the screenshot run: each step runs
/// on the main thread after its delay (the animations need the time to settle under Xvfb),
/// then `done` is called. Made with `std::make_shared`; the sequence keeps itself alive until
/// it ends. A screen's captures may derive from it to keep their own state for the run.
class ScreenshotSteps : public std::enable_shared_from_this<ScreenshotSteps>
{
public:
    ScreenshotSteps(QQuickView* window, QString directory, std::function<void()> done);

    /// The window's menu-bar view; when there is none, calls `done` (when set) and gives null.
    static MenuBarView* menuBarViewOrDone(QQuickView* window, const std::function<void()>& done);
    virtual ~ScreenshotSteps() = default;

    void add(int delayMilliseconds, std::function<void()> step);
    /// Runs the steps added so far, one after the other; returns at once.
    void start();

    /// Saves the window as it is now under `name` in the output folder; a failure is logged.
    void saveAs(const QString& name) const;
    /// The window's item of that object name, or null.
    QQuickItem* find(const QString& objectName) const;
    QQuickView* window() const { return m_window; }

private:
    void next();

    QQuickView* m_window;
    QString m_directory;
    std::function<void()> m_done;
    std::vector<std::pair<int, std::function<void()>>> m_steps;
    std::size_t m_index = 0;
};

} // namespace zelvix
