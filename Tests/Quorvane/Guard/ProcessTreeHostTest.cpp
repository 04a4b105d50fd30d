// The process tree over the real controller and engine on a fixture home: "Kill" on the card of
// a process the test started ends it and the tree is audited again; the refused pid 1 shows
// the failure text and the tree is left as it was.

#include "EventWait.h"
#include "GuardViewModel.h"
#include "HubScreenSteps.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// The audit reads every process of this machine; a busy machine makes it slow.
constexpr auto auditTimeout = 120s;

QQuickItem* cardOf(const QmlLoadChecker& checker, qint64 pid)
{
    for (QQuickItem* card : QuickItemSearch::findItems(checker.root(), QStringLiteral("processCard"))) {
        if (findItem(card, QStringLiteral("processPid"))->property("text").toString() ==
            QStringLiteral("PID %1").arg(pid))
            return card;
    }
    return nullptr;
}

TEST(ProcessTreeHostTest, KillEndsASpawnedProcessAndRefreshesWhilePidOneIsRefused)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    qputenv("HOME", QFile::encodeName(root.path() + QStringLiteral("/home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.path() + QStringLiteral("/data")));
    // A copy of sleep whose name sorts first, so its card is among the fifty shown.
    const QString sleeper = root.path() + QStringLiteral("/0-sleep");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), sleeper));
    QProcess process;
    process.start(sleeper, {QStringLiteral("300")});
    ASSERT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();

    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    GuardViewModel controller(GuardEnvironment::host());
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(
        QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_TEST_QML "/PrivacyHubHarness.qml")).toString(),
        {{"testController", QVariant::fromValue<QObject*>(&controller)}}))
        << checker.warnings().join('\n').toStdString();
    clickAndSettle(find(checker, QStringLiteral("quickMenuButton")));
    clickAndSettle(find(checker, QStringLiteral("menuItem_processTree")));
    clickAndSettle(findItem(find(checker, QStringLiteral("processRefresh")), QStringLiteral("scanButton")));
    ASSERT_TRUE(
        waitUntil([&] { return !controller.isLoadingProcessTree() && cardOf(checker, pid); }, auditTimeout))
        << controller.audits().processTreeNodes.size() << " processes";

    int audits = 0;
    QObject::connect(&controller, &GuardViewModel::isLoadingProcessTreeChanged, [&] { ++audits; });
    controller.terminateProcess(1);
    ASSERT_TRUE(waitUntil([&] { return controller.showAlert(); }, auditTimeout));
    EXPECT_EQ(controller.alertMessage(),
              QString::fromUtf8("Could not end the process (permissions may be missing)."));
    spinFor(300ms);
    EXPECT_EQ(audits, 0) << "a refused kill audits nothing again";

    controller.setShowAlert(false);
    clickAndSettle(findItem(cardOf(checker, pid), QStringLiteral("killButton")));
    ASSERT_TRUE(waitUntil([&] { return controller.showAlert(); }, auditTimeout));
    EXPECT_EQ(controller.alertMessage(),
              QString::fromUtf8("Process '0-sleep' (PID: %1) was stopped immediately.").arg(pid));
    ASSERT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, auditTimeout));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(waitUntil([&] { return audits >= 2 && !controller.isLoadingProcessTree(); }, auditTimeout));
    QmlLoadChecker::settle();
    EXPECT_EQ(cardOf(checker, pid), nullptr) << "the new tree no longer holds it";
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
} // namespace zelvix::test
