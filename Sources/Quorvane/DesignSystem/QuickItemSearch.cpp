/*
 * Searches the visual tree recursively, each parent before its children and siblings in
 * childItems() order. One search stops at the first match; the other walks the whole tree.
 */
#include "QuickItemSearch.h"

#include <QQuickItem>

namespace zelvix::QuickItemSearch {

QQuickItem* findItem(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

namespace {

void collect(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& found)
{
    // A match does not end the descent, so items of the same name nested inside it are found too.
    // The item must not be null; findItems checks the root.
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

QList<QQuickItem*> findItems(QQuickItem* root, const QString& objectName)
{
    QList<QQuickItem*> found;
    if (root)
        collect(root, objectName, found);
    return found;
}

} // namespace zelvix::QuickItemSearch
