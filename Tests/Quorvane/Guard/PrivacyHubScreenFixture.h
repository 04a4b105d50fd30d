#pragma once

#include "BlockedHostsState.h"
#include "shared/HostAvailability.h"
#include "PrivacyHubSampleController.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {

/// The privacy hub offscreen in its harness over a sample controller the test fills, with the
/// ways a user reaches and presses its parts.
class PrivacyHubScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // A machine with every Mac place the sections read, so each section draws its records.
        HostAvailability::setHost(HostAvailability::everything());
        Settings::shared().setLanguage(AppLanguage::english);
    }

    static QString harness()
    {
        return QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_TEST_QML "/PrivacyHubHarness.qml")).toString();
    }
    bool load(QmlLoadChecker& checker)
    {
        const bool loaded =
            checker.loadWithProperties(harness(), {{"testController", QVariant::fromValue<QObject*>(&controller)},
                                     {"testHostBlocker", QVariant::fromValue<QObject*>(&hostBlocker)}});
        EXPECT_TRUE(loaded) << checker.warnings().join('\n').toStdString();
        QmlLoadChecker::settle();
        return loaded;
    }
    /// Searches the whole window, the quick menu's popup included.
    QQuickItem* find(const QmlLoadChecker& checker, const QString& name) const
    {
        return findItem(checker.window()->contentItem(), name);
    }
    QObject* hub(const QmlLoadChecker& checker) const
    {
        return find(checker, "privacyHub")->property("hub").value<QObject*>();
    }
    void clickAndSettle(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        click(item);
        QmlLoadChecker::settle();
    }
    /// Opens the section through the quick menu, as a user would.
    void openSection(const QmlLoadChecker& checker, const QString& section)
    {
        clickAndSettle(find(checker, "quickMenuButton"));
        clickAndSettle(find(checker, "menuItem_" + section));
    }
    /// Publishes what the test set on the controller and lets the screen follow.
    void publish()
    {
        controller.publish();
        QmlLoadChecker::settle();
    }
    static QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    static bool selected(QQuickItem* chip) { return chip && chip->property("selected").toBool(); }
    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    PrivacyHubSampleController controller;
    // The network section reads an empty fixture system, never this machine's hosts file.
    QTemporaryDir blockerRoot;
    HostBlockerConfiguration hostBlocker{
        HostBlockerEnvironment{platform::HostPaths(blockerRoot.path(), QStringLiteral("/nonexistent")),
                               nullptr, blockerRoot.path() + QStringLiteral("/blocked_addresses.json")}};
};

} // namespace zelvix::test
