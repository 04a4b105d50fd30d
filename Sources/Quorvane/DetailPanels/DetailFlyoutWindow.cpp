/*
 * Builds each page as a QML root view under one stage item, so opacity and scale set on the stage
 * act on old and new pages together. showContent slips the new page beneath the old one and
 * returns whether there was one; the caller then lowers the outgoing opacity step by step and
 * calls endCrossfade to drop the old page. A resize passes from the window's content item to the
 * stage, and from the stage to its pages.
 */
#include "DetailFlyoutWindow.h"

#include "DetailFlyoutContent.h"
#include "FloatingPanel.h"
#include "QmlRegistration.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace zelvix {

std::unique_ptr<DetailFlyoutWindow> DetailFlyoutWindow::create(std::function<void()> onClose)
{
    return std::make_unique<DetailFlyoutWindow>(std::move(onClose));
}

DetailFlyoutWindow::DetailFlyoutWindow(std::function<void()> onClose)
    : m_onClose(std::move(onClose)), m_view(std::make_unique<QQuickView>(FloatingPanel::engine(), nullptr))
{
    registerQmlTypes();
    FloatingPanel::prepare(*m_view);
    // The stage fills the window and is scaled about its centre by the entrance.
    m_stage = new QQuickItem(m_view->contentItem());
    fillStage(m_stage);
    connect(m_view->contentItem(), &QQuickItem::widthChanged, m_stage, [this] { fillStage(m_stage); });
    connect(m_view->contentItem(), &QQuickItem::heightChanged, m_stage, [this] { fillStage(m_stage); });
}

DetailFlyoutWindow::~DetailFlyoutWindow()
{
    // The pages go before the window, while nothing resizes them any more.
    m_view->hide();
    delete m_stage;
}

void DetailFlyoutWindow::fillStage(QQuickItem* item)
{
    const QQuickItem* parent = item == m_stage ? m_view->contentItem() : m_stage;
    item->setSize(parent->size());
}

QQuickItem* DetailFlyoutWindow::makeRootView(DetailPanelKind kind, QObject* viewModel)
{
    QQmlComponent component(FloatingPanel::engine(), QUrl(QString::fromLatin1(kRootViewUrl)));
    if (!component.isReady()) {
        qWarning("DetailFlyoutWindow: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    // Without a parent yet, the content is deleted by hand if creation fails; C++ ownership keeps
    // the QML garbage collector from taking it.
    auto* content = new DetailFlyoutContent(kind, viewModel);
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    QObject* object =
        component.createWithInitialProperties({{QStringLiteral("detail"), QVariant::fromValue(content)}});
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qWarning("DetailFlyoutWindow: %s", qPrintable(component.errorString()));
        delete object;
        delete content;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // From here deleting the page frees its content too.
    content->setParent(item);
    connect(content, &DetailFlyoutContent::closeRequested, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    // The parent item puts the page in the scene; the QObject parent makes it die with the stage.
    item->setParentItem(m_stage);
    item->setParent(m_stage);
    fillStage(item);
    // With the page as context, the connection ends when the page is destroyed, so the captured
    // pointer is never used afterwards.
    connect(m_stage, &QQuickItem::widthChanged, item, [this, item] { fillStage(item); });
    connect(m_stage, &QQuickItem::heightChanged, item, [this, item] { fillStage(item); });
    return item;
}

bool DetailFlyoutWindow::showContent(DetailPanelKind kind, QObject* viewModel)
{
    // Finishing a running crossfade first keeps the stage to two pages at most.
    endCrossfade();
    QQuickItem* item = makeRootView(kind, viewModel);
    // The current page stays in place when the new one cannot be built.
    if (!item)
        return false;
    const bool hadContent = m_current != nullptr;
    if (hadContent) {
        // The old page stays on top, fully there, until the crossfade has faded it out.
        item->stackBefore(m_current);
        m_outgoing = m_current;
    }
    m_current = item;
    return hadContent;
}

void DetailFlyoutWindow::setOutgoingOpacity(double opacity)
{
    if (m_outgoing)
        m_outgoing->setOpacity(opacity);
}

void DetailFlyoutWindow::endCrossfade()
{
    if (!m_outgoing)
        return;
    QQuickItem* old = m_outgoing;
    // Cleared first, so later opacity calls no longer reach the old page. Its QObject parent is
    // still the stage, which frees it if the window goes before the deferred deletion runs.
    m_outgoing = nullptr;
    old->setVisible(false);
    old->setParentItem(nullptr);
    old->deleteLater();
}

void DetailFlyoutWindow::setFrame(const QRect& frame)
{
    m_view->setGeometry(frame);
}

QRect DetailFlyoutWindow::frame() const
{
    return m_view->geometry();
}

void DetailFlyoutWindow::setOpacity(double opacity)
{
    m_stage->setOpacity(opacity);
}

void DetailFlyoutWindow::setContentScale(double scale)
{
    m_stage->setScale(scale);
}

void DetailFlyoutWindow::orderFront()
{
    // A new window, mapped above the others it stays on top of.
    FloatingPanel::joinAllWorkspaces(*m_view);
    m_view->show();
}

void DetailFlyoutWindow::orderOut()
{
    m_view->hide();
}

} // namespace zelvix
