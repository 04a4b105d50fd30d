/*
 * Runs the life of the strip as three states: closed, open and sliding out. `show()` builds a
 * surface through the injected factory and arms the dismiss timer; the timer, the surface's
 * callback or a caller then leads to `hide()`, whose slide ends in `release()`. A non-null
 * `m_panel` is what counts as shown, and `m_isAnimatingOut` marks the closing part of that time.
 * Hover reports from the surface hold the timer back or start it again.
 */
#include "ClipboardHistoryPanel.h"

#include "clipboard/ClipboardPanelGeometry.h"
#include "ClipboardPanelWindow.h"
#include "MainThread.h"
#include "clipboard/QtClipboardPanelTimer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QScreen>
#include <QWindow>

namespace zelvix {

ClipboardHistoryPanel& ClipboardHistoryPanel::shared()
{
    static ClipboardHistoryPanel panel(
        [](ClipboardPanelSurface::Callbacks callbacks) -> std::unique_ptr<ClipboardPanelSurface> {
            return ClipboardPanelWindow::create(std::move(callbacks));
        },
        &ClipboardHistoryPanel::mainScreenFrames, std::make_unique<QtClipboardPanelTimer>());
    // A static initialiser runs once, so repeated calls add no second connection. The application
    // object must exist by the first call, because the connection is not tried again.
    static const bool closesOnQuit =
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &panel,
                         [] { panel.closeImmediately(); });
    Q_UNUSED(closesOnQuit);
    return panel;
}

ClipboardHistoryPanel* ClipboardHistoryPanel::create(QQmlEngine*, QJSEngine*)
{
    ClipboardHistoryPanel* object = &shared();
    // The object is a function-local static, so an engine that took ownership would delete
    // something it did not allocate.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

ClipboardHistoryPanel::ClipboardHistoryPanel(SurfaceFactory makeSurface, ScreenProvider mainScreen,
                                             std::unique_ptr<ClipboardPanelTimer> dismissTimer,
                                             QObject* parent)
    : QObject(parent), m_makeSurface(std::move(makeSurface)), m_mainScreen(std::move(mainScreen)),
      m_dismissTimer(std::move(dismissTimer))
{
}

ClipboardHistoryPanel::~ClipboardHistoryPanel()
{
    m_dismissTimer->cancel();
}

std::optional<ClipboardHistoryPanel::ScreenFrames> ClipboardHistoryPanel::mainScreenFrames()
{
    QScreen* screen = nullptr;
    // `focusWindow()` knows only this application's windows; while the user works in another
    // program it is null and the pointer decides.
    if (QWindow* focused = QGuiApplication::focusWindow())
        screen = focused->screen();
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    // `screenAt()` returns null when the point lies on no screen, such as in a gap between
    // monitors of unequal size.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return ScreenFrames{screen->geometry(), screen->availableGeometry()};
}

void ClipboardHistoryPanel::show()
{
    if (m_panel) {
        if (m_isAnimatingOut) {
            // A request during the closing slide would otherwise be lost with the
            // strip: open it again once the slide has ended.
            m_showWhenClosed = true;
            return;
        }
        // With the strip opened at 0 s and requested again at 4 s, the timeout moves from 5 s to 9
        // s.
        scheduleDismiss(kVisibleDuration);
        return;
    }
    const std::optional<ScreenFrames> screen = m_mainScreen();
    if (!screen)
        return;
    const QRect resting = ClipboardPanelGeometry::restingFrame(screen->frame, screen->visibleFrame);
    const QRect start = ClipboardPanelGeometry::openingStartFrame(resting);

    QPointer<ClipboardHistoryPanel> self(this);
    ClipboardPanelSurface::Callbacks callbacks;
    callbacks.onDismiss = [self] {
        if (self)
            self->hide();
    };
    callbacks.onHoverChanged = [self](bool isInside) {
        if (self)
            self->pointerDidChange(isInside);
    };
    m_panel = m_makeSurface(std::move(callbacks));
    // Without a surface the strip stays closed: no signal is sent and no timer is started.
    if (!m_panel)
        return;
    m_panel->present(start, resting);
    emit isShownChanged();
    scheduleDismiss(kVisibleDuration);
}

void ClipboardHistoryPanel::hide()
{
    // Makes a second request harmless, for instance when the timer fires after a dismissal has
    // already begun the slide.
    if (!m_panel || m_isAnimatingOut)
        return;
    m_dismissTimer->cancel();
    m_isAnimatingOut = true;
    QPointer<ClipboardHistoryPanel> self(this);
    m_panel->slideOut(ClipboardPanelGeometry::closingEndFrame(m_panel->frame()), [self] {
        // `closeImmediately()` may have destroyed the surface in the meantime, so both pointers
        // are checked.
        if (!self || !self->m_panel)
            return;
        self->m_panel->orderOut();
        // The window is released later, never from inside its own animation.
        platform::runOnMainThread(self.data(), [self] {
            if (self)
                self->release();
        });
    });
}

void ClipboardHistoryPanel::closeImmediately()
{
    m_dismissTimer->cancel();
    // Must be cleared before `release()`, which would otherwise open the strip again.
    m_showWhenClosed = false;
    if (!m_panel)
        return;
    m_panel->orderOut();
    release();
}

void ClipboardHistoryPanel::release()
{
    m_panel.reset();
    m_isAnimatingOut = false;
    // A destroyed surface can no longer report that the pointer left; a stale true would keep the
    // next strip from timing out.
    m_isPointerInside = false;
    emit isShownChanged();
    if (m_showWhenClosed) {
        // Reset before reopening, so that the new strip does not reopen itself when it closes.
        m_showWhenClosed = false;
        show();
    }
}

void ClipboardHistoryPanel::scheduleDismiss(double seconds)
{
    QPointer<ClipboardHistoryPanel> self(this);
    m_dismissTimer->start(seconds, [self] {
        // An expiry with the pointer inside is dropped without rearming; the pointer's leaving
        // starts the next countdown.
        if (self && !self->m_isPointerInside)
            self->hide();
    });
}

void ClipboardHistoryPanel::pointerDidChange(bool isInside)
{
    // If the pointer enters 2 s after opening and leaves at 10 s, the 5 s timeout is cancelled and
    // closing starts at 13 s.
    m_isPointerInside = isInside;
    if (isInside)
        m_dismissTimer->cancel();
    else
        scheduleDismiss(kGraceAfterHoverDuration);
}

} // namespace zelvix
