#include "MenuBarPopup.h"

#include "MemoryReclaimer.h"
#include "QmlRegistration.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSystemTrayIcon>

namespace zelvix {

namespace {

const QUrl& windowSource()
{
    static const QUrl source(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"));
    return source;
}

} // namespace

MenuBarPopup::MenuBarPopup(QSystemTrayIcon* tray, QObject* parent) : QObject(parent), m_tray(tray) {}

MenuBarPopup::~MenuBarPopup()
{
    delete m_view;
    delete m_prepared;
    delete m_engine;
}

void MenuBarPopup::prepare()
{
    if (m_view || m_prepared)
        return;
    // The QML types are registered when a window is first prepared, so that a program that
    // never prepares one (a test of the tray alone) never loads the type tables.
    registerQmlTypes();
    if (!m_engine)
        m_engine = new QQmlEngine;
    m_prepared = new QQmlComponent(m_engine, windowSource(), QQmlComponent::Asynchronous);
}

bool MenuBarPopup::isPrepared() const
{
    return m_prepared && m_prepared->isReady();
}

void MenuBarPopup::setTray(QSystemTrayIcon* tray)
{
    if (tray == m_tray)
        return;
    m_tray = tray;
    if (!m_view)
        return;
    m_view->hide();
    release();
}

void MenuBarPopup::setWindowObject(const QString& name, QObject* object)
{
    m_windowObjects.insert(name, object);
    if (QQuickItem* root = m_view ? m_view->rootObject() : nullptr)
        root->setProperty(name.toUtf8().constData(), QVariant::fromValue(object));
}

bool MenuBarPopup::isOpen() const
{
    return m_view && m_view->isVisible();
}

void MenuBarPopup::open()
{
    if (isOpen())
        return;
    if (!m_view)
        build();
    if (m_tray)
        placeAtTray();
    m_view->show();
    m_view->requestActivate();
    emit openChanged();
}

void MenuBarPopup::close()
{
    if (m_view)
        m_view->hide();
}

void MenuBarPopup::toggle()
{
    if (isOpen())
        close();
    else
        open();
}

void MenuBarPopup::build()
{
    prepare();
    m_view = new QQuickView(m_engine, nullptr);
    m_view->setTitle(QStringLiteral("Zelvix"));
    m_view->setColor(Qt::transparent);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setFlags(m_tray ? Qt::Popup | Qt::FramelessWindowHint : Qt::Window);
    QVariantMap objects;
    for (auto it = m_windowObjects.cbegin(); it != m_windowObjects.cend(); ++it)
        objects.insert(it.key(), QVariant::fromValue(it.value().data()));
    m_view->setInitialProperties(objects);
    // The view loads the window again by its address and finds it in the engine's cache,
    // waiting for the prepared load if it is still under way.
    m_view->setSource(windowSource());
    delete m_prepared;
    m_prepared = nullptr;
    // The window takes the content's size: 510 wide and as high as its screen asks.
    if (QQuickItem* root = m_view->rootObject())
        connect(root, &QQuickItem::implicitHeightChanged, this, &MenuBarPopup::fitContent);
    fitContent();
    // A popup also closes itself (a click elsewhere); whoever closed it, the scene goes.
    connect(m_view, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            QMetaObject::invokeMethod(this, &MenuBarPopup::release, Qt::QueuedConnection);
    });
}

void MenuBarPopup::release()
{
    if (!m_view || m_view->isVisible())
        return;
    // The window's QML has seen it hide (sampling stopped); now the window, its scene, their
    // objects and the engine with its compiled screens, type caches and script heap go, and
    // the freed memory and the drawing code's pages go back to the system.
    QQuickView* view = m_view;
    m_view = nullptr;
    delete view;
    QQmlEngine* engine = m_engine;
    m_engine = nullptr;
    delete engine;
    platform::MemoryReclaimer::system().relieveAllocatorPressure();
    platform::MemoryReclaimer::system().releaseLoadedCodePages();
    emit openChanged();
    // The next opening starts from loaded screens too, in an engine that holds nothing else.
    prepare();
}

void MenuBarPopup::fitContent()
{
    QQuickItem* root = m_view ? m_view->rootObject() : nullptr;
    if (!root)
        return;
    m_view->resize(int(root->implicitWidth()), int(root->implicitHeight()));
    if (m_tray && m_view->isVisible())
        placeAtTray();
}

void MenuBarPopup::placeAtTray()
{
    const QRect icon = m_tray->geometry();
    QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = m_view->size();
    QPoint origin;
    if (icon.isValid()) {
        origin.setX(icon.center().x() - size.width() / 2);
        // Open below a panel at the top, above a panel at the bottom.
        origin.setY(icon.center().y() < available.center().y() ? icon.bottom() + 4 : icon.top() - size.height() - 4);
    } else {
        origin = QPoint(available.right() - size.width() - 8, available.top() + 8);
    }
    origin.setX(qBound(available.left(), origin.x(), available.right() - size.width()));
    origin.setY(qBound(available.top(), origin.y(), available.bottom() - size.height()));
    m_view->setPosition(origin);
}

} // namespace zelvix
