/*
 * Runs queued steps one at a time on single-shot timers and offers helpers to find items and save
 * the window's picture. start arms the first timer; each step then arms the next through next, and
 * the end callback runs when the queue is used up.
 */
#include "ScreenshotSteps.h"

#include "MenuBarView.h"
#include "QuickItemSearch.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace zelvix {

ScreenshotSteps::ScreenshotSteps(QQuickView* window, QString directory, std::function<void()> done)
    : m_window(window), m_directory(std::move(directory)), m_done(std::move(done))
{
}

MenuBarView* ScreenshotSteps::menuBarViewOrDone(QQuickView* window, const std::function<void()>& done)
{
    // A null window or one whose root object has not loaded counts as having no view.
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view && done)
        done();
    return view;
}

void ScreenshotSteps::add(int delayMilliseconds, std::function<void()> step)
{
    m_steps.push_back({delayMilliseconds, std::move(step)});
}

void ScreenshotSteps::start()
{
    next();
}

void ScreenshotSteps::next()
{
    if (m_index >= m_steps.size()) {
        if (m_done)
            m_done();
        return;
    }
    const auto& [delay, step] = m_steps[m_index++];
    // The lambda holds a shared pointer to the sequence and its own copy of the step, so a step
    // may add further steps even if the vector reallocates. The window is the timer's context:
    // once it is destroyed, the pending step does not run.
    QTimer::singleShot(delay, m_window, [self = shared_from_this(), step = step] {
        step();
        self->next();
    });
}

void ScreenshotSteps::saveAs(const QString& name) const
{
    const QString path = m_directory + QLatin1Char('/') + name;
    const QImage image = m_window->grabWindow();
    if (image.isNull() || !image.save(path))
        qWarning("Could not save %s", qPrintable(path));
}

QQuickItem* ScreenshotSteps::find(const QString& objectName) const
{
    return QuickItemSearch::findItem(m_window->rootObject(), objectName);
}

} // namespace zelvix
