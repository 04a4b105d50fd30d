/*
 * Presents the clipboard strip over a store filled with samples, grabs its window into an image
 * and closes it. save() returns as soon as the strip starts to open; the rest runs from timers, so
 * an event loop is needed, and the callbacks keep the store and window alive meanwhile.
 */
#include "ClipboardPanelScreenshot.h"

#include "ClipboardHistoryPanel.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "clipboard/ClipboardPanelGeometry.h"
#include "ClipboardPanelWindow.h"
#include "SystemPasteboard.h"

#include <QQuickView>
#include <QTimer>

#include <memory>

namespace zelvix::ClipboardPanelScreenshot {
namespace {

const char* const kSamples[] = {
    "Thanks, I'll send the signed copy tomorrow morning.",
    "https://example.org/docs/getting-started?lang=en#install",
    "git rebase --onto main feature/clipboard-strip\ngit push --force-with-lease",
    "Invoice 2024-117\n\nAmount due: 1,250.00\nDue date: 30 June",
    "The history keeps the last fifty texts you copied, newest first, in a private file that only you can "
    "read. Copy twice quickly to open this strip; click a card to copy its text again.",
    "42",
};

} // namespace

void save(const QString& path, std::function<void()> done)
{
    // Without a screen there is nothing to capture, but `done` still runs, here before save()
    // returns.
    const auto screen = ClipboardHistoryPanel::mainScreenFrames();
    if (!screen) {
        done();
        return;
    }
    // The oldest sample first, one and a half minutes apart, so the newest ends up on the left.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The counter falls with each clock call: with six samples the first gets now minus 540
    // seconds, the last now minus 90.
    auto store = std::make_shared<ClipboardHistoryStore>(
        std::nullopt, [step = int(std::size(kSamples)), now]() mutable { return now.addSecs(-90 * step--); });
    for (const char* sample : kSamples)
        store->record(QString::fromUtf8(sample));

    auto window = std::make_shared<ClipboardPanelWindow>(*store, SystemPasteboard::shared(),
                                                         ClipboardPanelSurface::Callbacks{});
    const QRect resting = ClipboardPanelGeometry::restingFrame(screen->frame, screen->visibleFrame);
    window->present(ClipboardPanelGeometry::openingStartFrame(resting), resting);
    // Waits out the opening animation plus 1.2 seconds. A failed grab or save is logged and does
    // not hold back `done`.
    QTimer::singleShot(ClipboardPanelWindow::kOpeningMilliseconds + 1200, window.get(),
                       [store, window, path, done = std::move(done)]() mutable {
                           const QImage image = window->view()->grabWindow();
                           if (image.isNull() || !image.save(path))
                               qWarning("Could not save %s", qPrintable(path));
                           window->orderOut();
                           // Teardown waits for the next event loop turn, outside the window's own
                           // timer callback. The window goes before the store it was built on.
                           QTimer::singleShot(0, [store, window, done = std::move(done)]() mutable {
                               window.reset();
                               store.reset();
                               done();
                           });
                       });
}

} // namespace zelvix::ClipboardPanelScreenshot
