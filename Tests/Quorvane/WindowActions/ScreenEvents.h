#pragma once

#include "QuickItemSearch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <algorithm>

namespace zelvix::test {

/// Clicks a point of the window's scene as a user would.
inline void clickAt(QQuickWindow* window, QPointF at)
{
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

/// Scrolls each list or page holding `item` until the item's middle is in its view, as a
/// user would before clicking something below the fold.
inline void scrollIntoView(QQuickItem* item)
{
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const qreal middle = item->mapToItem(content, QPointF(0, item->height() / 2)).y();
        const qreal contentY = p->property("contentY").toReal();
        if (middle >= contentY && middle <= contentY + p->height())
            continue;
        const qreal bottom = std::max<qreal>(0, p->property("contentHeight").toReal() - p->height());
        p->setProperty("contentY", std::clamp<qreal>(middle - p->height() / 2, 0, bottom));
    }
}

/// Clicks the middle of `item` as a user would, through its window, scrolled into view first.
inline void click(QQuickItem* item)
{
    scrollIntoView(item);
    clickAt(item->window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

/// Presses and releases a key in `window` (delivered to the item with the focus).
inline void pressKey(QQuickWindow* window, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &release);
}

using QuickItemSearch::findItem;

/// Whether the item and every item above it are visible.
inline bool shown(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    return item && item->isVisible();
}

/// Every shown text below `under`, in the order the items are drawn: what a reader sees, to
/// hold one screen's wording against another's.
inline QStringList shownTexts(QQuickItem* under)
{
    QStringList texts;
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickText"))
            texts << child->property("text").toString();
        texts << shownTexts(child);
    }
    return texts;
}

/// The shown top-level Quick window of that object name, if any.
inline QQuickWindow* shownWindow(const QString& objectName)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == objectName && window->isVisible())
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}

} // namespace zelvix::test
