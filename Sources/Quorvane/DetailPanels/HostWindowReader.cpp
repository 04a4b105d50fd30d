/*
 * Passes the item's current window to the flyout and ties the flyout's position to that window's
 * geometry. `windowDidChange` does both, and runs on each window change and whenever `setFlyout`
 * swaps the flyout.
 */
#include "HostWindowReader.h"

#include "DetailFlyoutPanel.h"

#include <QQuickWindow>

namespace zelvix {

HostWindowReader::HostWindowReader(QQuickItem* parent)
    : QQuickItem(parent), m_flyout(&DetailFlyoutPanel::shared())
{
    connect(this, &QQuickItem::windowChanged, this, &HostWindowReader::windowDidChange);
}

HostWindowReader::~HostWindowReader()
{
    // The flyout, not this item, is the connections' context, so they would outlive the item.
    for (const QMetaObject::Connection& connection : m_geometryConnections)
        disconnect(connection);
}

void HostWindowReader::setFlyout(DetailFlyoutPanel* flyout)
{
    m_flyout = flyout;
    windowDidChange(window());
}

void HostWindowReader::windowDidChange(QQuickWindow* window)
{
    // Must precede both returns: the old lambdas hold the previous flyout and would pile up on the
    // old window.
    for (const QMetaObject::Connection& connection : m_geometryConnections)
        disconnect(connection);
    if (!m_flyout)
        return;
    m_flyout->setHostWindow(window);
    if (!window)
        return;
    // The popup grows with its content and is placed again at the tray: the flyout keeps level.
    const auto follow = [flyout = m_flyout] {
        if (flyout)
            flyout->reposition();
    };
    m_geometryConnections[0] = connect(window, &QWindow::xChanged, m_flyout, follow);
    m_geometryConnections[1] = connect(window, &QWindow::yChanged, m_flyout, follow);
    m_geometryConnections[2] = connect(window, &QWindow::widthChanged, m_flyout, follow);
    m_geometryConnections[3] = connect(window, &QWindow::heightChanged, m_flyout, follow);
}

} // namespace zelvix
