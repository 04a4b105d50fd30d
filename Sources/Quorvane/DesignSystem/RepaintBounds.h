#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Draws nothing, but gives the scene a node as large as the item. The software renderer
/// repaints a moved item as the union of every node's old and new box; for a table row of a
/// dozen texts and shapes that union is hundreds of small rectangles, and working it out and
/// painting through it costs several times what painting the row whole does. Laid under the
/// row's parts, this node's box holds theirs, and a moved row is repainted as one rectangle.
class RepaintBounds : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RepaintBounds(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace zelvix
