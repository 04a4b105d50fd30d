/*
 * Hosts the strip's QML in a `QQuickView` and moves the whole window along the frames that
 * `m_slide` emits. The constructor loads the scene and wires its signals, `present()` shows and
 * slides the window in, and `slideOut()` moves it away and passes the completion callback to the
 * slide. Dismissal and hover travel the other way, from the QML root through the slots to the
 * callbacks of the owner.
 */
#include "ClipboardPanelWindow.h"

#include "ClipboardHistoryListModel.h"
#include "ClipboardHistoryPanel.h"
#include "clipboard/ClipboardHistoryStore.h"
#include "FloatingPanel.h"
#include "QmlRegistration.h"
#include "SystemPasteboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace zelvix {

std::unique_ptr<ClipboardPanelWindow> ClipboardPanelWindow::create(Callbacks callbacks)
{
    return std::make_unique<ClipboardPanelWindow>(ClipboardHistoryStore::shared(), SystemPasteboard::shared(),
                                                  std::move(callbacks));
}

// The model is declared before the view, so the view is destroyed first and its bindings never
// outlive the model.
ClipboardPanelWindow::ClipboardPanelWindow(ClipboardHistoryStore& store, Pasteboard& pasteboard,
                                           Callbacks callbacks)
    : m_callbacks(std::move(callbacks)),
      m_model(std::make_unique<ClipboardHistoryListModel>(store, pasteboard)),
      m_view(std::make_unique<QQuickView>(FloatingPanel::engine(), nullptr))
{
    // Registration has to come before `setSource()`, which resolves the types the scene imports.
    registerQmlTypes();
    FloatingPanel::prepare(*m_view);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Initial properties apply while the root object is created, so they must be set before the
    // source. The QML property `store` receives the list model, not the history store itself.
    m_view->setInitialProperties({
        {QStringLiteral("store"), QVariant::fromValue(static_cast<QObject*>(m_model.get()))},
        {QStringLiteral("cornerRadius"), ClipboardHistoryPanel::kCornerRadius},
    });
    m_view->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/clipboard/ClipboardHistoryBarView.qml")));
    // The root is null if the scene failed to load; the signals then stay unconnected.
    if (QQuickItem* root = m_view->rootObject()) {
        // The signals are declared in QML and have no C++ member pointer, hence the string-based
        // connection.
        connect(root, SIGNAL(dismissRequested()), this, SLOT(onDismissRequested()));
        connect(root, SIGNAL(hoverReported(bool)), this, SLOT(onHoverReported(bool)));
    }
    m_view->installEventFilter(this);
    connect(&m_slide, &FrameSlide::frameChanged, this,
            [this](const QRect& frame) { m_view->setGeometry(frame); });
}

ClipboardPanelWindow::~ClipboardPanelWindow()
{
    m_slide.stop();
}

void ClipboardPanelWindow::present(const QRect& start, const QRect& resting)
{
    // Placed before it is shown, so that the window does not flash up at another position.
    m_view->setGeometry(start);
    FloatingPanel::joinAllWorkspaces(*m_view);
    m_view->show();
    m_view->raise();
    m_slide.start(start, resting, kOpeningMilliseconds, FrameSlide::cubicBezier({0.22, 1.0}, {0.36, 1.0}));
}

QRect ClipboardPanelWindow::frame() const
{
    return m_view->geometry();
}

void ClipboardPanelWindow::slideOut(const QRect& target, std::function<void()> done)
{
    // Starts from the current frame, so closing during the opening slide continues from where the
    // window is. The curve is symmetric: half the distance is covered after 130 of the 260 ms.
    m_slide.start(frame(), target, kClosingMilliseconds, FrameSlide::cubicBezier({0.4, 0.0}, {0.6, 1.0}),
                  std::move(done));
}

void ClipboardPanelWindow::orderOut()
{
    m_view->hide();
}

bool ClipboardPanelWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Like a panel that becomes the key window when clicked: the strip takes the keyboard
    // only once the user presses on it, so that Escape then reaches it.
    if (watched == m_view.get() && event->type() == QEvent::MouseButtonPress)
        m_view->requestActivate();
    // The press is only observed here and still goes on to the QML scene.
    return QObject::eventFilter(watched, event);
}

void ClipboardPanelWindow::onDismissRequested()
{
    // Calling an empty `std::function` would throw, so an unset callback is skipped.
    if (m_callbacks.onDismiss)
        m_callbacks.onDismiss();
}

void ClipboardPanelWindow::onHoverReported(bool isInside)
{
    if (m_callbacks.onHoverChanged)
        m_callbacks.onHoverChanged(isInside);
}

} // namespace zelvix
