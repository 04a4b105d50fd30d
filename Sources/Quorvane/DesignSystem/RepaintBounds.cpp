/*
 * Keeps one transparent rectangle node in the scene graph, as large as the item.
 */
#include "RepaintBounds.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace zelvix {

RepaintBounds::RepaintBounds(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt never asks the item for a node.
    setFlag(ItemHasContents);
}

QSGNode* RepaintBounds::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    auto* rectangle = static_cast<QSGRectangleNode*>(node);
    // The node is null at first; later calls get back the one returned here and only resize it.
    if (!rectangle) {
        rectangle = window()->createRectangleNode();
        // A clear fill: the raster engine skips it, and no pixel changes.
        rectangle->setColor(Qt::transparent);
    }
    rectangle->setRect(boundingRect());
    return rectangle;
}

void RepaintBounds::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The rectangle is in item coordinates, so a move alone leaves it valid.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

} // namespace zelvix
