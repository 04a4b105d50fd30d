#pragma once

#include <QList>
#include <QString>

class QQuickItem;

namespace zelvix::QuickItemSearch {

/// `root` when it has this objectName, else the first item below it in the visual tree,
/// depth first. The visual tree reaches what repeaters, views and loaders make, which are
/// not always QObject children, so QObject::findChild would miss them. Null when none has.
QQuickItem* findItem(QQuickItem* root, const QString& objectName);

/// Every item with this objectName, `root` included, in the same order.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& objectName);

} // namespace zelvix::QuickItemSearch
