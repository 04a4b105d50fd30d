#include "ClipboardPanelWindow.h"

#include "ClipboardHistoryListModel.h"
#include "ClipboardHistoryPanel.h"
#include "ClipboardHistoryStore.h"
#include "QmlRegistration.h"
#include "SystemPasteboard.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <xcb/xcb.h>

namespace zelvix {
namespace {

QEasingCurve cubicBezier(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1.0, 1.0));
    return curve;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

QQmlEngine* ClipboardPanelWindow::engine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}

std::unique_ptr<ClipboardPanelWindow> ClipboardPanelWindow::create(Callbacks callbacks)
{
    return std::make_unique<ClipboardPanelWindow>(ClipboardHistoryStore::shared(), SystemPasteboard::shared(),
                                                  std::move(callbacks));
}

ClipboardPanelWindow::ClipboardPanelWindow(ClipboardHistoryStore& store, Pasteboard& pasteboard,
                                           Callbacks callbacks)
    : m_callbacks(std::move(callbacks)),
      m_model(std::make_unique<ClipboardHistoryListModel>(store, pasteboard)),
      m_view(std::make_unique<QQuickView>(engine(), nullptr))
{
    registerQmlTypes();
    m_view->setTitle(QStringLiteral("Zelvix"));
    m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                     Qt::NoDropShadowWindowHint);
    // Shown in front of the user's window without taking the keyboard from it.
    m_view->setProperty("_q_showWithoutActivating", true);
    m_view->setColor(Qt::transparent);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setInitialProperties({
        {QStringLiteral("store"), QVariant::fromValue(static_cast<QObject*>(m_model.get()))},
        {QStringLiteral("cornerRadius"), ClipboardHistoryPanel::kCornerRadius},
    });
    m_view->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/clipboard/ClipboardHistoryBarView.qml")));
    if (QQuickItem* root = m_view->rootObject()) {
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
    m_view->setGeometry(start);
    joinAllWorkspaces();
    m_view->show();
    m_view->raise();
    m_slide.start(start, resting, kOpeningMilliseconds, cubicBezier({0.22, 1.0}, {0.36, 1.0}));
}

QRect ClipboardPanelWindow::frame() const
{
    return m_view->geometry();
}

void ClipboardPanelWindow::slideOut(const QRect& target, std::function<void()> done)
{
    m_slide.start(frame(), target, kClosingMilliseconds, cubicBezier({0.4, 0.0}, {0.6, 1.0}),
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
    return QObject::eventFilter(watched, event);
}

void ClipboardPanelWindow::onDismissRequested()
{
    if (m_callbacks.onDismiss)
        m_callbacks.onDismiss();
}

void ClipboardPanelWindow::onHoverReported(bool isInside)
{
    if (m_callbacks.onHoverChanged)
        m_callbacks.onHoverChanged(isInside);
}

void ClipboardPanelWindow::joinAllWorkspaces()
{
    // X11 window managers show a sticky window on every workspace. Qt keeps the states
    // it finds on the window when it adds its own ("above") at mapping time.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto window = xcb_window_t(m_view->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = internAtom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    if (state != XCB_ATOM_NONE && sticky != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &sticky);
    if (desktop != XCB_ATOM_NONE) {
        const uint32_t allDesktops = 0xFFFFFFFF;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, desktop, XCB_ATOM_CARDINAL, 32, 1,
                            &allDesktops);
    }
    xcb_flush(connection);
}

} // namespace zelvix
