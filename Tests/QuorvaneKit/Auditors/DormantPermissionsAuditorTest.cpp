/*
 * Tests which permission grants are reported as dormant and how a reset is sent to the system
 * tool. A test machine holds application bundles with chosen modification times and a TCC database
 * of grants. TCCAuditor reads the grants, and DormantPermissionsAuditor combines that audit with a
 * tool runner, a clock and a last-use lookup handed in as callbacks. With the clock fixed, ages in
 * days are exact. Bundles and database have to be in place before the audit is asked for.
 */
#include "DormantPermissionsAuditor.h"
#include "TCCFixture.h"
#include "fake/FakeToolRunner.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/time.h>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using test::AuditorFixture;
using enum TCCPermissionCategory;

// Set in UTC so that the ages do not depend on the time zone of the machine running the test.
const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

struct Machine : AuditorFixture
{
    QString userDatabase() const { return home() + QLatin1Char('/') + TCCAuditor::userDatabase; }

    /// An application in /Applications whose bundle was last modified `daysAgo` before now.
    void application(const QString& name, const QString& identifier, qint64 secondsAgo)
    {
        const QString bundle = test::writeApplication(path("root/Applications/" + name + ".app"), identifier);
        // The age is in seconds, and a negative one puts the date into the future, as for "Future"
        // with -3 * day.
        const qint64 when = now.toSecsSinceEpoch() - secondsAgo;
        // Access and modification time get the same moment. This has to follow writeApplication,
        // since creating entries in the bundle folder would renew its modification time.
        const timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(bundle).constData(), times), 0);
        // The verdict is filed under the path as the audited system names it, not under the
        // fixture's real folder.
        setVerdict("/Applications/" + name + ".app", CodeSignStatus::appleSystem);
    }
};

constexpr qint64 day = 24 * 60 * 60;

// Six grants are audited, but the calendar and address book ones appear at no threshold, although
// the calendar's application is 45 days idle.
TEST(DormantPermissionsAuditor, ReportsGrantsOfIdleApplications)
{
    Machine machine;
    // The extra minute puts the age just past the full day, so 45 days and 60 seconds count as 45.
    machine.application("Camera Tool", "com.example.camera", 45 * day + 60);
    machine.application("Recorder", "com.example.recorder", 10 * day + 60);
    machine.application("Future", "com.example.future", -3 * day);
    // This bundle sits in a subfolder and is not found: its item carries the identifier as name,
    // has no path or date, and counts as 90 days idle.
    test::writeApplication(machine.path("root/Applications/Utilities/Deep.app"), "com.example.deep");
    test::writeTCCDatabase(machine.userDatabase(),
                           {
                               {"kTCCServiceCamera", "com.example.camera", 0, 2},
                               {"kTCCServiceMicrophone", "com.example.recorder", 0, 2},
                               {"kTCCServiceScreenCapture", "com.example.future", 0, 2},
                               {"kTCCServiceAccessibility", "com.example.deep", 0, 2},
                               {"kTCCServiceCalendar", "com.example.camera", 0, 2},
                               {"kTCCServiceAddressBook", "com.example.gone", 0, 2},
                           });
    const TCCAuditor audit(machine.paths(), machine.signatures());
    FakeToolRunner runner;
    // Records the paths asked about. The lookup answers with no date, which makes the auditor fall
    // back on the bundle's modification time.
    QStringList askedFor;
    const DormantPermissionsAuditor auditor(
        audit, runner, [] { return now; },
        [&](const QString& app) {
            askedFor << app;
            return std::optional<QDateTime>();
        });

    struct Case
    {
        int threshold;
        QStringList ids;
    };
    const QString camera = "kTCCServiceCamera_com.example.camera";
    const QString deep = "kTCCServiceAccessibility_com.example.deep";
    const QString future = "kTCCServiceScreenCapture_com.example.future";
    const QString recorder = "kTCCServiceMicrophone_com.example.recorder";
    // The threshold is inclusive: at 10 the recorder, idle for exactly 10 days, is in. At 91 even
    // the application of unknown use, taken as 90, drops out.
    const Case cases[] = {
        {30, {camera, deep}},
        {10, {camera, deep, recorder}},
        {0, {camera, deep, future, recorder}},
        {91, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        const DormantPermissionsReport report = auditor.auditDormantPermissions(c.threshold);
        // The total counts the audited grants and does not move with the threshold.
        EXPECT_EQ(report.totalAuditedEntries, 6);
        QStringList ids;
        for (const DormantPermissionItem& item : report.dormantItems)
            ids << item.id;
        // The audit's order: by client identifier.
        EXPECT_EQ(ids.join(' ').toStdString(), c.ids.join(' ').toStdString());
    }

    const DormantPermissionsReport report = auditor.auditDormantPermissions(0);
    ASSERT_EQ(report.dormantItems.size(), 4);
    const DormantPermissionItem& cameraItem = report.dormantItems[0];
    EXPECT_EQ(cameraItem.appName, "Camera Tool");
    EXPECT_EQ(cameraItem.appPath, "/Applications/Camera Tool.app");
    EXPECT_EQ(cameraItem.daysSinceLastUse, 45);
    EXPECT_EQ(cameraItem.severity, ThreatSeverity::high);
    EXPECT_EQ(cameraItem.recommendation,
              "Aplikacja nie była otwierana od 45 dni. Zaleca się zresetowanie uprawnienia "
              "Dostęp do kamery dla zmniejszenia powierzchni ataku.");
    const DormantPermissionItem& deepItem = report.dormantItems[1];
    EXPECT_EQ(deepItem.appName, "com.example.deep");
    EXPECT_EQ(deepItem.appPath, std::nullopt);
    EXPECT_EQ(deepItem.lastUsedDate, std::nullopt);
    EXPECT_EQ(deepItem.daysSinceLastUse, 90);
    EXPECT_EQ(deepItem.severity, ThreatSeverity::medium);
    // Modified three days after the fixed now: the age is held at 0 and does not become -3.
    EXPECT_EQ(report.dormantItems[2].daysSinceLastUse, 0);
    EXPECT_EQ(report.dormantItems[3].daysSinceLastUse, 10);
    EXPECT_TRUE(report.hasHighRiskDormantPermissions());
    EXPECT_TRUE(askedFor.contains("/Applications/Camera Tool.app"));

    // The camera item, 45 days idle and of high severity, is still in at this threshold, so the
    // answer stays true.
    const DormantPermissionsReport mediumOnly = auditor.auditDormantPermissions(10);
    EXPECT_TRUE(mediumOnly.hasHighRiskDormantPermissions());
    // Built by hand from the accessibility and microphone items, which shows that neither of them
    // counts as high risk.
    DormantPermissionsReport onlyMedium;
    onlyMedium.dormantItems = {report.dormantItems[1], report.dormantItems[3]};
    EXPECT_FALSE(onlyMedium.hasHighRiskDormantPermissions());
}

// The two dates lie on either side of the threshold of 30: by the modification date, two days ago,
// the grant would not be reported at all.
TEST(DormantPermissionsAuditor, ARecordedLastUseWinsOverTheModificationDate)
{
    Machine machine;
    machine.application("Camera Tool", "com.example.camera", 2 * day);
    test::writeTCCDatabase(machine.userDatabase(), {{"kTCCServiceCamera", "com.example.camera", 0, 2}});
    const TCCAuditor audit(machine.paths(), machine.signatures());
    FakeToolRunner runner;
    const DormantPermissionsAuditor auditor(
        audit, runner, [] { return now; }, [](const QString&) { return std::optional(now.addDays(-40)); });
    const DormantPermissionsReport report = auditor.auditDormantPermissions(30);
    ASSERT_EQ(report.dormantItems.size(), 1);
    EXPECT_EQ(report.dormantItems[0].daysSinceLastUse, 40);
}

TEST(DormantPermissionsAuditor, ResetsThroughTheToolByItsExitStatus)
{
    Machine machine;
    const TCCAuditor audit(machine.paths(), machine.signatures());
    // The mapped path is what the runner is asked to start, so the answer has to be queued under
    // it.
    const QString tool = machine.paths().map("/usr/bin/tccutil");
    struct Case
    {
        const char* name;
        QString identifier;
        platform::ToolResult result;
        // Kept apart from the answer because a failed tool and a refused identifier both give
        // false; only the number of commands tells them apart.
        bool runs;
        bool answer;
    };
    // A blank identifier and one starting with a dash, which the tool could take for an option,
    // are refused before it runs. Both have a success queued, so running the tool would turn the
    // answer to true.
    const Case cases[] = {
        {"success", "com.example.app", FakeToolRunner::exited(0), true, true},
        {"failure", "com.example.app", FakeToolRunner::exited(1), true, false},
        {"absent tool", "com.example.app", FakeToolRunner::notLaunched("No such file or directory"), true,
         false},
        {"blank", "  ", FakeToolRunner::exited(0), false, false},
        {"option", "-all", FakeToolRunner::exited(0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToolRunner runner;
        runner.enqueue(tool, c.result);
        const DormantPermissionsAuditor auditor(
            audit, runner, [] { return now; }, &DormantPermissionsAuditor::noLastUsedRecord);
        EXPECT_EQ(auditor.resetPermission(fullDiskAccess, c.identifier), c.answer);
        const auto commands = runner.commandLines();
        ASSERT_EQ(commands.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            // The tool is given the service name without the "kTCCService" prefix used in the
            // database.
            EXPECT_EQ(commands[0], (QStringList{tool, "reset", "SystemPolicyAllFiles", c.identifier}));
        }
    }
}

} // namespace
} // namespace zelvix
