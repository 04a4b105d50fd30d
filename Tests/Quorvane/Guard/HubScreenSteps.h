#pragma once

#include "QmlLoadChecker.h"
#include "ScreenEvents.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace zelvix::test {

/// The item of that object name anywhere in the loaded window, the hub's popups included.
inline QQuickItem* find(const QmlLoadChecker& checker, const QString& name)
{
    return findItem(checker.window()->contentItem(), name);
}

/// Clicks the item as a user would and lets the screen follow.
inline void clickAndSettle(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    click(item);
    QmlLoadChecker::settle();
}

} // namespace zelvix::test
