#pragma once

#include "DialogPathPicker.h"
#include "GuardControllerStandIn.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace zelvix::test {

/// The Guard tab offscreen at the window's size over a stand-in controller and an open panel
/// on a temporary home.
class GuardScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        ASSERT_TRUE(checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_SCREENS_QML "/GuardHarness.qml")).toString(),
            {{"fakeController", QVariant::fromValue<QObject*>(&controller)},
             {"fakePicker", QVariant::fromValue<QObject*>(&picker)}}))
            << warnings();
    }

    std::string warnings() const { return checker.warnings().join('\n').toStdString(); }
    /// Searched from the window's content, so the popups over the screen are found too.
    QQuickItem* item(const QString& name) const { return findItem(checker.window()->contentItem(), name); }
    QQuickItem* item(const char* name) const { return item(QString::fromLatin1(name)); }
    QQuickItem* item(const QString& parent, const char* name) const
    {
        QQuickItem* holder = item(parent);
        return holder ? findItem(holder, QString::fromLatin1(name)) : nullptr;
    }
    QString text(const char* name) const { return item(name)->property("text").toString(); }
    void settle() const { QmlLoadChecker::settle(40); }
    /// Shows a sub-tab as the controller would.
    void open(GuardSubTab subTab)
    {
        controller.setSelectedSubTab(subTab);
        controller.publish();
        settle();
    }
    /// The calls made since the last look, which starts a new list.
    QStringList takeCalls() { return std::exchange(controller.calls, {}); }

    GuardControllerStandIn controller;
    QTemporaryDir home;
    DialogPathPicker picker{home.path()};
    QmlLoadChecker checker;
};

} // namespace zelvix::test
