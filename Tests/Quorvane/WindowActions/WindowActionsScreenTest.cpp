#include "apps/AppsSubTab.h"
#include "DashboardStateStandIn.h"
#include "BatteryHealthScreenModel.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "shared/HostAvailability.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "SmartDiskNotificationMonitor.h"
#include "tools/ToolsCategory.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QString harness(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_WINDOW_ACTIONS_QML "/") + QLatin1String(name))
        .toString();
}

// A process row in the map form QML reads. Without a byte count the row carries 0, which the
// hung-apps banner treats as nothing to tell.
QVariantMap row(int id, const char* name, double cpu, double memory, qulonglong bytes = 0)
{
    return {{"id", id},
            {"name", QString::fromUtf8(name)},
            {"cpuPercent", cpu},
            {"memoryPercent", memory},
            {"memoryBytes", bytes}};
}

// Gives null when no such item exists, and shown() takes null as not shown. A check that something
// is not shown therefore also passes when it was never created; tests that care compare with
// nullptr.
QQuickItem* find(const QmlLoadChecker& checker, const QString& objectName)
{
    return findItem(checker.root(), objectName);
}

/// A confirmation dialog of the screen, by its objectName; it lies over the window while open.
QObject* dialog(const QmlLoadChecker& checker, const char* objectName)
{
    // Searched among the root's QObject children and handled as a plain QObject; its visible parts
    // are reached through its contentItem instead.
    return checker.root()->findChild<QObject*>(QLatin1String(objectName));
}

bool isOpen(QObject* dialog)
{
    // A missing dialog counts as closed, so tests first check that it exists or assert that it
    // opens.
    return dialog && dialog->property("visible").toBool();
}

/// A part of a dialog ("confirmationTitle", "confirmationConfirm", ...).
QQuickItem* part(QObject* dialog, const char* objectName)
{
    auto* content = dialog ? dialog->property("contentItem").value<QQuickItem*>() : nullptr;
    // Null when the dialog, its content or the part is missing. textOf() turns that into an empty
    // text, while click() needs a real item.
    return content ? findItem(content, QLatin1String(objectName)) : nullptr;
}

/// Where the test run's own Trash keeps the trashed files (its data folder is private).
QString trashFilesFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files");
}

/// Moves a new file of `bytes` into the test run's own Trash.
void putInTrash(int bytes)
{
    // Deleted with all it holds when this helper returns; by then the file has already moved to
    // the Trash.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("junk.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    // Closing writes out what is still buffered, so the trashed file has its full size and the
    // question can name it.
    file.close();
    // A failure here ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    ASSERT_TRUE(QFile::moveToTrash(path));
    ASSERT_FALSE(QDir(trashFilesFolder()).isEmpty());
}

QString textOf(QObject* dialog, const char* objectName)
{
    QQuickItem* item = part(dialog, objectName);
    return item ? item->property("text").toString() : QString();
}

/// Lets one check of the shared monitor land, so that none lands after the test sets an alert.
/// The monitor outlives the test: the connection ends with this call.
bool checkedOnce(SmartDiskNotificationMonitor& monitor)
{
    QObject listening;
    bool checked = false;
    // Connected before the check is asked for, so even a check that finishes at once is seen.
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::checkFinished, &listening,
                     [&] { checked = true; });
    monitor.checkStatus();
    // False when no check finished in time; callers assert on it, because a late check could
    // replace the alert they set.
    return waitUntil([&] { return checked; });
}

// Gives each test an English interface, a machine with every facility and a fresh dashboard state.
class WindowActionsScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The harness files use the application's own QML types, so these must be registered
        // before a checker loads anything.
        registerQmlTypes();
        // A machine with every facility shows the full list the tests tap through.
        HostAvailability::setHost(HostAvailability::everything());
        // Many expectations are written as English text, so the language can't be left to an
        // earlier test or to the machine.
        Settings::shared().setLanguage(AppLanguage::english);
    }

    void expectNoWarnings(const QmlLoadChecker& checker)
    {
        // Prints the warnings themselves on failure, since a bare "not empty" wouldn't tell which
        // binding broke.
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Belongs to the fixture and so outlives the checker local to each test: the QML bound to it
    // is gone before it is.
    DashboardStateStandIn model;
};

} // namespace

TEST_F(WindowActionsScreenTest, ActionPartsLoadEmptyWithoutWarnings)
{
    QmlLoadChecker checker;
    // Passed as a plain QObject pointer, the form a QML property holds; the harness reads its
    // properties and calls its operations by name.
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}))
        << checker.warnings().join('\n').toStdString();
    // With no hung process and no message the panel and the result line stay away, while the job
    // rows don't depend on any data.
    EXPECT_FALSE(shown(find(checker, "hungAppsPanel")));
    EXPECT_FALSE(shown(find(checker, "actionResult")));
    EXPECT_TRUE(shown(find(checker, "actionRow_cleanCaches")));
    EXPECT_TRUE(shown(find(checker, "actionRow_purgeLocalTimeMachineSnapshots")));
    EXPECT_FALSE(shown(find(checker, "actionsUnavailable")));
    expectNoWarnings(checker);
}

// A machine without the Mac tools hides their rows and restart buttons and names them once.
TEST_F(WindowActionsScreenTest, RowsWithoutTheirFacilityGiveWayToOneLine)
{
    // Starts from a host with nothing and adds Homebrew alone, so every other facility is missing.
    HostAvailability::setHost(HostAvailability().with(HostFacility::homebrew));
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                                           {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}))
        << checker.warnings().join('\n').toStdString();
    EXPECT_TRUE(shown(find(checker, "actionRow_cleanCaches")));
    EXPECT_TRUE(shown(find(checker, "actionRow_cleanHomebrew")));
    // Compared with nullptr and not just with shown(): a row without its facility isn't created at
    // all, so it can't leave a gap in the list.
    EXPECT_EQ(find(checker, "actionRow_reindexSpotlight"), nullptr);
    EXPECT_EQ(find(checker, "actionRow_purgeLocalTimeMachineSnapshots"), nullptr);
    EXPECT_EQ(find(checker, "restart_Finder"), nullptr);
    EXPECT_FALSE(shown(find(checker, "restartServicesRow")));
    QQuickItem* line = find(checker, "actionsUnavailable");
    ASSERT_TRUE(shown(line));
    const QString text = line->property("text").toString();
    // The start and the end are checked, which also fixes the order: the missing jobs first, then
    // the services that can't be restarted.
    EXPECT_TRUE(text.startsWith("Flush DNS cache, Reindex Spotlight, ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Finder, Dock, SystemUIServer: not available on this system")) << text.toStdString();
    // Homebrew is there on this host, so its row stays and the line must not name it.
    EXPECT_FALSE(text.contains("Homebrew")) << text.toStdString();
    expectNoWarnings(checker);
    // The host is global to the process. SetUp() sets it again for this fixture, but tests outside
    // it would see the reduced machine.
    HostAvailability::setHost(HostAvailability::everything());
}

TEST_F(WindowActionsScreenTest, TopProcessRowsShowTheirStates)
{
    // Each row stands for one case: exactly at the 90% CPU limit, just under it, hung while also
    // over it, and a daemon that gets no buttons.
    model.topProcesses = {row(101, "Hog", 90.0, 3.0), row(102, "Almost", 89.9, 3.0),
                          row(103, "Hung", 150.0, 1.0), row(104, "daemon", 1.0, 35.0)};
    model.unresponsiveProcessIDs = {103};
    model.publish();
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));

    // Looks the row up afresh on each call, so no pointer is kept over a publish(), which may
    // rebuild the rows.
    auto child = [&](int id, const char* name) {
        QQuickItem* rowItem = find(checker, QStringLiteral("processRow_%1").arg(id));
        return rowItem ? findItem(rowItem, QLatin1String(name)) : nullptr;
    };
    const QColor red(255, 69, 58);
    ASSERT_NE(child(101, "statusDot"), nullptr);
    EXPECT_EQ(child(101, "statusDot")->property("color").value<QColor>(), red);
    // 90.0 and 89.9 both read "90% CPU", so only the colour and the note tell them apart: the
    // limit is tested on the exact value, not the rounded one.
    EXPECT_EQ(child(101, "cpuText")->property("text").toString(), "90% CPU");
    EXPECT_EQ(child(101, "cpuText")->property("color").value<QColor>(), red);
    EXPECT_EQ(child(101, "processNote")->property("text").toString(), t("highCPUWarning"_key));
    EXPECT_NE(child(102, "statusDot")->property("color").value<QColor>(), red);
    EXPECT_EQ(child(102, "cpuText")->property("text").toString(), "90% CPU");
    EXPECT_FALSE(shown(child(102, "processNote")));
    EXPECT_TRUE(shown(child(103, "forceQuitButton")));
    // At 150% CPU this row would also earn the CPU warning; being hung takes precedence.
    EXPECT_EQ(child(103, "processNote")->property("text").toString(), "Not responding");
    for (const char* button : {"forceQuitButton", "restartButton", "quitButton", "restartSpinner"})
        EXPECT_FALSE(shown(child(104, button))) << button;
    // Memory keeps one decimal where CPU is rounded to a whole number.
    EXPECT_EQ(child(104, "memoryText")->property("text").toString(), "35.0% RAM");

    // Sort and limit buttons write the dashboard state; only the chosen ones are highlighted.
    QQuickItem* memory = find(checker, "sortMemory");
    EXPECT_TRUE(memory->property("selected").toBool());
    // The starting limit matches neither button, so neither is highlighted until one is chosen.
    EXPECT_FALSE(find(checker, "limit5")->property("selected").toBool());
    EXPECT_FALSE(find(checker, "limit10")->property("selected").toBool());
    click((find(checker, "limit5")));
    click((find(checker, "sortCPU")));
    // The clicks must have reached the dashboard state itself; the highlight is checked only after
    // publish(), since it follows the state and not the click.
    EXPECT_EQ(model.topProcessesLimit(), 5);
    EXPECT_EQ(model.processSortMode, DashboardState::SortMode::ByCPU);
    model.publish();
    EXPECT_TRUE(find(checker, "limit5")->property("selected").toBool());
    EXPECT_FALSE(memory->property("selected").toBool());

    click(child(103, "forceQuitButton"));
    // The whole list is compared, so the sort and limit clicks before it must not have recorded an
    // operation.
    EXPECT_EQ(model.calls, QStringList{"forceQuitApplication(103)"});

    // A restarting row shows only its spinner, even while hung.
    model.restartingProcessIDs = {103};
    model.publish();
    EXPECT_TRUE(shown(child(103, "restartSpinner")));
    EXPECT_FALSE(shown(child(103, "forceQuitButton")));
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, ActionRowsSpinWhileRunningAndTheResultLineFollowsTheMessage)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    // Each row has an item called "spinner", so the search starts at the row of that key and not
    // at the root.
    auto spinner = [&](const char* key) {
        return findItem(find(checker, QStringLiteral("actionRow_%1").arg(QLatin1String(key))), "spinner");
    };
    EXPECT_FALSE(shown(spinner("emptyTrash")));
    QObject* confirmation = dialog(checker, "actionConfirmation");
    click((find(checker, "actionRow_emptyTrash")));
    ASSERT_TRUE(isOpen(confirmation)); // the Trash is emptied for good: asked first
    click(part(confirmation, "confirmationConfirm"));
    EXPECT_FALSE(isOpen(confirmation));
    click((find(checker, "actionRow_reindexSpotlight")));
    // Emptying the Trash is recorded after its confirmation only, while reindexing runs straight
    // from the tap and passes "/" as the volume.
    EXPECT_EQ(model.calls, (QStringList{"emptyTrash()", "reindexSpotlight(/)"}));

    // Jobs are marked as running by the name of their key, so only the row with that name may
    // spin.
    model.runningActions = {"emptyTrash"};
    model.publish();
    EXPECT_TRUE(shown(spinner("emptyTrash")));
    EXPECT_FALSE(shown(spinner("cleanCaches")));
    click((find(checker, "actionRow_emptyTrash"))); // busy: ignored, nothing asked
    EXPECT_FALSE(isOpen(confirmation));
    click((find(checker, "actionRow_cleanQuickLook")));
    // Two calls came before and the Quick Look row adds the third; a fourth would mean that the
    // busy Trash row had run.
    EXPECT_EQ(model.calls.size(), 3);
    EXPECT_EQ(model.calls.last(), "cleanQuickLookCache()");

    click((find(checker, "restart_Dock")));
    EXPECT_EQ(model.calls.last(), "restart(Dock)");

    // The same message line serves success and failure: the error flag alone picks the symbol and
    // the colour, not the wording.
    model.lastActionMessage = QStringLiteral("Couldn't close Foo.");
    model.lastActionFailed = true;
    model.publish();
    EXPECT_TRUE(shown(find(checker, "actionResult")));
    EXPECT_EQ(find(checker, "actionResultText")->property("text").toString(), "Couldn't close Foo.");
    EXPECT_EQ(find(checker, "actionResultSymbol")->property("name").toString(),
              "exclamationmark.triangle.fill");
    EXPECT_EQ(find(checker, "actionResultText")->property("color").value<QColor>(), Tints::color(Tint::red));
    // Replaces the failure in place, so the line must also drop the warning symbol and turn green
    // again.
    model.lastActionMessage = QStringLiteral("Trash emptied.");
    model.lastActionFailed = false;
    model.publish();
    EXPECT_EQ(find(checker, "actionResultSymbol")->property("name").toString(), "checkmark.circle.fill");
    EXPECT_EQ(find(checker, "actionResultText")->property("color").value<QColor>(),
              Tints::color(Tint::green));
    // A row draws its tint: the palette accent or a platform colour.
    EXPECT_EQ(find(checker, "actionRow_cleanDeveloperCaches")->property("tint").value<QColor>(),
              Tints::color(Tint::accent));
    EXPECT_EQ(find(checker, "actionRow_emptyTrash")->property("tint").value<QColor>(),
              Tints::color(Tint::gray));
    expectNoWarnings(checker);
}

// The four jobs that delete for good ask once, in the window, naming what goes; cancelling
// (the button or Escape) runs nothing, confirming runs the job once.
TEST_F(WindowActionsScreenTest, IrreversibleJobsAskFirstAndCancellingChangesNothing)
{
    // 1.5 MB in the test's own Trash, so the question can say how much goes.
    ASSERT_NO_FATAL_FAILURE(putInTrash(1500000));
    const QString trashFiles = trashFilesFolder();

    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    // One dialog serves all four jobs, so its title, button and message have to change with the
    // row that was clicked.
    QObject* confirmation = dialog(checker, "actionConfirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(isOpen(confirmation));

    // One irreversible job: the row to click, the wording its question must carry and the call
    // that must not be recorded while it is only asked.
    struct Case
    {
        const char* row;
        LocalizedKey title;
        const char* message; // empty: checked elsewhere
        LocalizedKey confirm;
        const char* call;
    };
    // Only the Trash's message is spelled out, because this test knows its size: 1,500,000 bytes
    // read as 1.5 MB, counted in millions. The others only need some text.
    const Case cases[] = {
        {"actionRow_emptyTrash", "emptyTrashConfirmTitle"_key,
         "Everything in the Trash (1.5 MB) will be deleted permanently. This cannot be undone.",
         "actionEmptyTrash"_key, "emptyTrash()"},
        {"actionRow_pruneDocker", "pruneDockerConfirmTitle"_key, "", "pruneDockerConfirmAction"_key,
         "pruneDocker()"},
        {"actionRow_resetSimulators", "resetSimulatorsConfirmTitle"_key, "",
         "resetSimulatorsConfirmAction"_key, "resetSimulators()"},
        {"actionRow_purgeLocalTimeMachineSnapshots", "purgeSnapshotsConfirmTitle"_key, "",
         "purgeSnapshotsConfirmAction"_key, "purgeLocalTimeMachineSnapshots()"},
    };
    for (const Case& c : cases) {
        click(find(checker, c.row));
        ASSERT_TRUE(isOpen(confirmation)) << c.row;
        EXPECT_EQ(textOf(confirmation, "confirmationTitle"), t(c.title)) << c.row;
        EXPECT_EQ(textOf(confirmation, "confirmationConfirmText"), t(c.confirm)) << c.row;
        EXPECT_EQ(textOf(confirmation, "confirmationCancelText"), QStringLiteral("Cancel")) << c.row;
        if (*c.message) {
            // Waited for instead of read at once, as the size may reach the question after the
            // dialog has opened.
            EXPECT_TRUE(waitUntil(
                [&] { return textOf(confirmation, "confirmationMessage") == QString::fromUtf8(c.message); }))
                << textOf(confirmation, "confirmationMessage").toStdString();
        } else {
            EXPECT_FALSE(textOf(confirmation, "confirmationMessage").isEmpty());
        }
        click(part(confirmation, "confirmationCancel"));
        EXPECT_FALSE(isOpen(confirmation)) << c.row;
        // Checked inside the loop, so a job that ran in spite of the cancel is reported with the
        // row that caused it.
        EXPECT_TRUE(model.calls.isEmpty()) << c.row << ": " << model.calls.join(' ').toStdString();
    }
    EXPECT_FALSE(QDir(trashFiles).isEmpty()) << "nothing left the Trash";

    // Escape cancels as well; a confirmed question runs its job once.
    click(find(checker, "actionRow_pruneDocker"));
    ASSERT_TRUE(isOpen(confirmation));
    // Sent to the window, as a real key press would be, so the open dialog has to receive it
    // through the window's focus.
    pressKey(checker.window(), Qt::Key_Escape);
    EXPECT_FALSE(isOpen(confirmation));
    EXPECT_TRUE(model.calls.isEmpty());
    click(find(checker, "actionRow_purgeLocalTimeMachineSnapshots"));
    click(part(confirmation, "confirmationConfirm"));
    // The single entry proves two things: the Docker question closed with Escape ran nothing, and
    // this confirmed job ran once.
    EXPECT_EQ(model.calls, QStringList{"purgeLocalTimeMachineSnapshots()"});
    // Every other row still runs on one tap.
    click(find(checker, "actionRow_cleanCaches"));
    // Cleaning caches opens no question, so its call must be recorded right after the tap.
    EXPECT_FALSE(isOpen(confirmation));
    EXPECT_EQ(model.calls.last(), "cleanCaches()");
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, HungBannerListsAndActs)
{
    // Two of these rows are hung. 1610612736 bytes is 1.5 times 1024 cubed, shown as "1.5 GB"
    // below.
    model.topProcesses = {row(10, "a", 1, 1), row(20, "Frozen", 0, 0), row(30, "Busy", 5, 2, 1610612736)};
    // 77 has no row among the top processes, so the banner has no name for it and must leave it
    // out.
    model.unresponsiveProcessIDs = {30, 20, 77};
    model.publish();
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    // Clicked only once it has slid in, however slowly a busy machine runs the entrance: while
    // it grows, the section below still covers its foot.
    QQuickItem* panel = find(checker, "hungAppsPanel");
    ASSERT_NE(panel, nullptr);
    // All three values must have reached their end, because the entrance fades and slides as well
    // as grows, and a click would land on whatever lies there at that moment.
    ASSERT_TRUE(waitUntil([&] {
        return find(checker, "hungBanner")->property("presence").toDouble() >= 1.0
               && panel->property("slide").toReal() == 0 && panel->opacity() == 1;
    }));
    QmlLoadChecker::settle(50); // laid out at full height
    EXPECT_TRUE(shown(panel));
    // Three ids were given, but only 20 and 30 have a row to show.
    EXPECT_EQ(find(checker, "hungAppsCount")->property("text").toString(), "2");
    QQuickItem* frozen = find(checker, "hungAppRow_20");
    QQuickItem* busy = find(checker, "hungAppRow_30");
    ASSERT_NE(frozen, nullptr);
    ASSERT_NE(busy, nullptr);
    // This process has no CPU or memory figures, so its line of details stays away instead of
    // showing zeros.
    EXPECT_FALSE(shown(findItem(frozen, "hungAppDetail")));
    EXPECT_EQ(findItem(busy, "hungAppDetail")->property("text").toString(),
              QString::fromUtf8("PID: 30 • RAM: 1.5 GB"));
    EXPECT_TRUE(shown(findItem(busy, "execPlaceholder")));

    click(findItem(busy, "hungAppQuit"));
    click((find(checker, "hungAppsIgnore")));
    click((find(checker, "hungAppsForceQuitAll")));
    // The row's button names its own process, while the other two act on the whole banner and
    // carry no id.
    EXPECT_EQ(model.calls, (QStringList{"quitUnresponsiveProcess(30)", "ignoreUnresponsiveProcesses()",
                                        "quitAllUnresponsive()"}));

    model.unresponsiveProcessIDs = {};
    model.publish();
    // Long enough for the banner to leave; checked at once, the panel could still be on its way
    // out.
    QmlLoadChecker::settle(1200);
    EXPECT_FALSE(shown(find(checker, "hungAppsPanel")));
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, LowDiskBannerFollowsTheMonitor)
{
    auto& monitor = SmartDiskNotificationMonitor::shared();
    // Let the monitor's own checks land before the test sets the alert.
    ASSERT_TRUE(checkedOnce(monitor));
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    // Set after the screen has loaded, so the banner has to follow a change of the shared monitor
    // and not just its starting value.
    monitor.setActiveAlert(SmartDiskAlertKind::lowDiskSpace);
    QmlLoadChecker::settle(50); // laid out before it is clicked
    EXPECT_TRUE(shown(find(checker, "smartDiskBanner")));
    click((find(checker, "smartDiskAction")));
    // The button only asks the window for cleanup; the harness counts those requests, and nothing
    // is deleted here.
    EXPECT_EQ(checker.root()->property("cleanupRequests").toInt(), 1);
    EXPECT_TRUE(monitor.activeAlert().has_value()); // the alert stays
    click((find(checker, "smartDiskDismiss")));
    EXPECT_FALSE(monitor.activeAlert().has_value());
    // The dismissal stays on the shared monitor after this test, which is why the tests below
    // clear it before they rely on an alert.
    EXPECT_TRUE(monitor.isDismissedForSession());
    EXPECT_FALSE(shown(find(checker, "smartDiskBanner")));
    expectNoWarnings(checker);
}

// The banner draws the look of the alert the monitor publishes, and its button does what that
// alert's case says: the Trash's asks first with the Trash's question, the others open cleanup.
TEST_F(WindowActionsScreenTest, TheBannerShowsTheLookAndActionOfItsAlert)
{
    auto& monitor = SmartDiskNotificationMonitor::shared();
    // A check of its own must not replace the alert the test sets.
    monitor.setDismissedForSession(false);
    // Has to follow the line above, since a dismissed monitor doesn't check and this wait would
    // run out.
    ASSERT_TRUE(checkedOnce(monitor));
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    QObject* confirmation = dialog(checker, "smartDiskConfirmation");
    ASSERT_NE(confirmation, nullptr);

    // What the banner must show for one kind of alert, and whether its button asks a question or
    // goes straight to cleanup.
    struct Case
    {
        SmartDiskAlertKind kind;
        const char* symbol;
        LocalizedKey action;
        Tint accent;
        bool asks;
    };
    // The last two share symbol and accent but not the action, so a banner that chose its action
    // by its look would fail here.
    const Case cases[] = {
        {SmartDiskAlertKind::lowDiskSpace, "exclamationmark.triangle.fill", "alertBannerClean"_key,
         Tint::red, false},
        {SmartDiskAlertKind::heavyTrash, "trash.fill", "alertBannerEmpty"_key, Tint::orange, true},
        {SmartDiskAlertKind::criticalMemory, "trash.fill", "alertBannerClean"_key, Tint::orange, false},
    };
    int cleanupRequests = 0;
    for (const Case& c : cases) {
        // Adds the alert's name to each failure in this round, as the three rounds run the same
        // checks.
        SCOPED_TRACE(SmartDiskAlertKinds::rawValue(c.kind).toStdString());
        monitor.setActiveAlert(c.kind);
        QmlLoadChecker::settle(50);
        ASSERT_TRUE(shown(find(checker, "smartDiskBanner")));
        EXPECT_EQ(find(checker, "smartDiskSymbol")->property("name").toString(), c.symbol);
        EXPECT_EQ(find(checker, "smartDiskActionTitle")->property("text").toString(), t(c.action));
        EXPECT_EQ(find(checker, "smartDiskActionTitle")->property("color").value<QColor>(), Tints::color(c.accent));
        // The button is the same item for every alert; what the click does is decided by the alert
        // shown at that moment.
        click(find(checker, "smartDiskAction"));
        if (c.asks) {
            ASSERT_TRUE(isOpen(confirmation));
            EXPECT_EQ(textOf(confirmation, "confirmationTitle"), t("emptyTrashConfirmTitle"_key));
            EXPECT_EQ(textOf(confirmation, "confirmationConfirmText"), t("actionEmptyTrash"_key));
            // Cancelled so that the next round starts with a closed dialog and the Trash is left
            // alone.
            click(part(confirmation, "confirmationCancel"));
            EXPECT_FALSE(isOpen(confirmation));
        } else {
            EXPECT_FALSE(isOpen(confirmation));
            // Counts up only for alerts that open cleanup: 1 after low disk space, still 1 after
            // the Trash, 2 after critical memory.
            EXPECT_EQ(checker.root()->property("cleanupRequests").toInt(), ++cleanupRequests);
        }
    }
    // Clears the alert on the shared monitor, so it isn't left for the next test, and shows that
    // the banner goes with it.
    monitor.setActiveAlert(std::nullopt);
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(shown(find(checker, "smartDiskBanner")));
    expectNoWarnings(checker);
}

// "Opróżnij" empties a real Trash (the test's own) only once confirmed in the window.
TEST_F(WindowActionsScreenTest, HeavyTrashBannerEmptiesOnlyOnceConfirmed)
{
    // Only this test's file: an earlier test leaves what it put in the run's Trash.
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
    // 2,500,000 bytes, which the question must name as 2.5 MB. The Trash was cleared first, since
    // anything left in it would change that figure.
    ASSERT_NO_FATAL_FAILURE(putInTrash(2500000));
    const QDir trashFiles(trashFilesFolder());

    auto& monitor = SmartDiskNotificationMonitor::shared();
    // A banner dismissed by an earlier test would keep the monitor from checking at all. The
    // shared monitor outlives the test: its connections end with `listening`.
    monitor.setDismissedForSession(false);
    QObject listening;
    bool checked = false;
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::checkFinished, &listening,
                     [&] { checked = true; });
    monitor.checkStatus();
    ASSERT_TRUE(waitUntil([&] { return checked; }));
    // Counted and not just flagged, so that a second emptying would show.
    int emptied = 0;
    // Connected before anything is clicked, so an emptying started by the first click or by the
    // cancel would be counted too.
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::trashEmptied, &listening, [&] { ++emptied; });

    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("ActionsHarness.qml"),
                             {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}));
    // Cleared once more right before the alert is set, so the banner can't be held back by a
    // dismissal.
    monitor.setDismissedForSession(false);
    monitor.setActiveAlert(SmartDiskAlertKind::heavyTrash);
    QmlLoadChecker::settle(50);
    QObject* confirmation = dialog(checker, "smartDiskConfirmation");
    ASSERT_NE(confirmation, nullptr);

    click(find(checker, "smartDiskAction"));
    ASSERT_TRUE(isOpen(confirmation));
    EXPECT_EQ(textOf(confirmation, "confirmationTitle"), "Empty the Trash?");
    // The size is worked out from the real Trash and may arrive after the dialog has opened, so
    // the text is waited for.
    EXPECT_TRUE(waitUntil([&] {
        return textOf(confirmation, "confirmationMessage") ==
               "Everything in the Trash (2.5 MB) will be deleted permanently. This cannot be undone.";
    })) << textOf(confirmation, "confirmationMessage").toStdString();
    click(part(confirmation, "confirmationCancel"));
    EXPECT_FALSE(isOpen(confirmation));
    // Gives an emptying wrongly started by the cancel time to finish; without the pause the count
    // would be 0 either way.
    QmlLoadChecker::settle(200);
    EXPECT_EQ(emptied, 0);
    EXPECT_FALSE(trashFiles.isEmpty()) << "cancelled: nothing removed";
    EXPECT_TRUE(shown(find(checker, "smartDiskBanner"))) << "cancelled: the alert stays";

    click(find(checker, "smartDiskAction"));
    ASSERT_TRUE(isOpen(confirmation));
    click(part(confirmation, "confirmationConfirm"));
    EXPECT_FALSE(isOpen(confirmation));
    // Waits for the monitor's own signal, because the files may still be going when the dialog has
    // already closed.
    ASSERT_TRUE(waitUntil([&] { return emptied == 1; }));
    EXPECT_TRUE(QDir(trashFiles.path()).isEmpty());
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, PaletteFiltersMovesRunsAndCloses)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(harness("PaletteHarness.qml")));
    QQuickItem* palette = find(checker, "palette");
    auto* state = palette->property("paletteState").value<QObject*>();
    ASSERT_NE(state, nullptr);
    // With no search text every command is listed; this number must grow when a command is added.
    EXPECT_EQ(state->property("rows").toList().size(), 12);

    QQuickWindow* window = checker.window();
    // The key code is the same for all three letters. The field takes its input from the event's
    // text, so "ram" is typed all the same.
    for (const char* key : {"r", "a", "m"})
        pressKey(window, Qt::Key_A, QString::fromLatin1(key));
    EXPECT_EQ(state->property("searchText").toString(), "ram");
    EXPECT_EQ(state->property("rows").toList().size(), 4);
    pressKey(window, Qt::Key_Down);
    // The selection starts at the first match, index 0, and Down moves it by one without leaving
    // the search field.
    EXPECT_EQ(state->property("selectedIndex").toInt(), 1);
    pressKey(window, Qt::Key_Return); // "Uwolnij Pamięć RAM"
    const QStringList requests = checker.root()->property("requests").toStringList();
    // The order matters: the chosen command is requested first and the palette closes after it.
    EXPECT_EQ(requests, (QStringList{"purge", "close"}));

    // Written straight to the state instead of typed; no command matches it, so the empty message
    // has to appear.
    state->setProperty("searchText", "1-Click");
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find(checker, "paletteEmpty")));
    click((find(checker, "paletteClear")));
    // Clearing has to bring back the full list, not the four matches of the earlier search.
    EXPECT_EQ(state->property("rows").toList().size(), 12);
    pressKey(window, Qt::Key_Escape);
    EXPECT_EQ(checker.root()->property("requests").toStringList().last(), "close");
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, KeepAwakeAndAppsTabLoad)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(harness("TabsHarness.qml"))) << checker.warnings().join('\n').toStdString();
    // Compared with a small tolerance, as QColor stores its alpha as an integer and 0.06 doesn't
    // come back exactly.
    EXPECT_NEAR(
        find(checker, "keepAwakePreset0")->childItems().first()->property("color").value<QColor>().alphaF(),
        0.06, 0.001);
    // Nothing keeps the machine awake yet, so there is neither an off button nor a status to show.
    EXPECT_FALSE(shown(find(checker, "keepAwakeOff")));
    EXPECT_FALSE(shown(find(checker, "keepAwakeStatus")));
    EXPECT_EQ(find(checker, "keepAwakeSymbol")->property("name").toString(), "moon.zzz");

    QQuickItem* apps = find(checker, "appsTab");
    // The raw values are fixed Polish names that also form the objectNames, so they stay the same
    // although the interface is in English here.
    EXPECT_EQ(AppsSubTabs::rawValue(AppsSubTab(apps->property("selectedAppsSubTab").toInt())), "Deinstalator");
    EXPECT_TRUE(find(checker, QString::fromUtf8("appsSubTab_Deinstalator"))->property("selected").toBool());
    click((find(checker, QString::fromUtf8("appsSubTab_Języki aplikacji"))));
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find(checker, "appLanguagePruner")));
    click((find(checker, QString::fromUtf8("appsSubTab_Projekty Dev"))));
    // Read back through the tab's own property, which shows that the click changed the selection
    // and not just the look of the button.
    EXPECT_EQ(AppsSubTabs::rawValue(AppsSubTab(apps->property("selectedAppsSubTab").toInt())), "Projekty Dev");
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, ToolsTabFiltersItsSections)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(
        checker.loadWithProperties(harness("ToolsHarness.qml"), {{"fakeViewModel", QVariant::fromValue<QObject*>(&model)}}))
        << checker.warnings().join('\n').toStdString();
    // Every section id the tools tab knows. present() walks this list, so its results come in this
    // order whatever the order on the screen.
    const QStringList all = {"spotlight", "cache",   "actions",   "timemachine", "shredder",  "privacy",
                             "battery",   "network", "keepawake", "extensions",  "loginitems"};
    // Looks each section up again on every call, so the same lambda serves after each change of
    // filter; a missing section and a hidden one both count as absent.
    auto present = [&] {
        QStringList ids;
        for (const QString& id : all) {
            if (shown(find(checker, "toolSection_" + id)))
                ids.append(id);
        }
        return ids;
    };
    EXPECT_EQ(present(), all);
    // The actions section works with the window's dashboard state; the keep-awake control sits in its place.
    EXPECT_NE(find(checker, "actionRow_cleanCaches"), nullptr);
    EXPECT_NE(find(checker, "keepAwakePreset3"), nullptr);
    EXPECT_NE(find(checker, "batteryHeaderSymbol"), nullptr);
    EXPECT_NE(find(checker, "extensionsPill_audioPlugin"), nullptr);

    QQuickItem* tab = find(checker, "toolsTab");
    tab->setProperty("toolsSearchQuery", "dns");
    QmlLoadChecker::settle(50);
    // The search goes through the sections' contents, not only their titles: the actions section
    // has the job that flushes the DNS cache.
    EXPECT_EQ(present(), (QStringList{"actions", "network"}));
    click(find(checker, QString::fromUtf8("toolsCategory_Sprzęt & Sieć")));
    EXPECT_EQ(ToolsCategories::rawValue(ToolsCategory(tab->property("selectedToolsCategory").toInt())),
              QString::fromUtf8("Sprzęt & Sieć"));
    QmlLoadChecker::settle(50);
    // The category narrows the search that is still set: of the two sections matching "dns", only
    // the network one is in it.
    EXPECT_EQ(present(), QStringList{"network"});
    click(find(checker, "toolsSearchClear"));
    QmlLoadChecker::settle(50);
    EXPECT_EQ(tab->property("toolsSearchQuery").toString(), "");
    // Clearing the search leaves the category chosen, so its three sections return and not all
    // eleven.
    EXPECT_EQ(present(), (QStringList{"battery", "network", "keepawake"}));
    tab->setProperty("toolsSearchQuery", "xyz");
    QmlLoadChecker::settle(50);
    // A search that matches nothing leaves no section, even though the category alone would show
    // three.
    EXPECT_TRUE(present().isEmpty());
    expectNoWarnings(checker);
}

TEST_F(WindowActionsScreenTest, BatteryScreenShowsTheRecordOrTheDesktopMessage)
{
    // Made before the models and the screen, so all their wording is Polish from the start, as
    // expected below.
    const InLanguage polish(AppLanguage::polish);
    BatteryHealthInfo info;
    info.hasBattery = true;
    // One above the 20% that the model's own test expects in red, so the charge must be drawn
    // yellow here.
    info.currentChargePercent = 21;
    // Agrees with the capacities below, as 3950 of 5000 mAh is 79%, and is low enough for the
    // wording of moderate wear.
    info.healthPercentage = 79;
    info.isPluggedIn = false;
    info.maxCapacityMAh = 3950;
    info.designCapacityMAh = 5000;
    info.temperatureCelsius = 30.5;
    info.voltageVolts = 12.6;
    BatteryHealthScreenModel::Services services;
    // Reads the local record by reference, so that record has to outlive the model made from these
    // services.
    services.fetch = [&info] { return info; };
    services.isLowPowerModeEnabled = [] { return false; };
    // Refuses every change, which is what brings up the failure text below.
    services.setLowPowerMode = [](bool) { return false; };
    BatteryHealthScreenModel battery(services);
    BatteryHealthInfo noBattery;
    noBattery.isPluggedIn = true;
    // The same services with another record: this second model stands for a desktop computer on
    // mains power.
    services.fetch = [noBattery] { return noBattery; };
    BatteryHealthScreenModel desktop(services);

    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(harness("BatteryHarness.qml"),
                             {{"batteryModel", QVariant::fromValue<QObject*>(&battery)}}))
        << checker.warnings().join('\n').toStdString();
    // Nothing in the test starts it: the screen makes its model active by being shown.
    EXPECT_TRUE(battery.isActive()); // shown: refreshing
    EXPECT_TRUE(shown(find(checker, "batteryDetails")));
    EXPECT_FALSE(shown(find(checker, "noBattery")));
    EXPECT_EQ(find(checker, "batteryCharge")->property("text").toString(), "21%");
    EXPECT_EQ(find(checker, "batteryCharge")->property("color").value<QColor>(), QColor(255, 214, 10));
    EXPECT_EQ(find(checker, "batteryCondition")->property("text").toString(),
              QString::fromUtf8("Umiarkowane zużycie"));
    EXPECT_EQ(find(checker, "batteryPowerSource")->property("text").toString(), "Praca na baterii");
    // Searched inside the adapter's tile, because "value" names only a part of it. Without a
    // charger the tile reads "Brak".
    EXPECT_EQ(findItem(find(checker, "adapterTile"), "value")->property("text").toString(), "Brak");
    QList<bool> requested;
    QObject::connect(&battery, &BatteryHealthScreenModel::lowPowerModeRequested,
                     [&](bool enabled) { requested << enabled; });
    EXPECT_FALSE(shown(find(checker, "lowPowerFailure")));
    click(find(checker, "lowPowerSwitch"));
    // One click asks once. The refusal that follows must put the switch back without the user
    // touching it.
    EXPECT_EQ(requested, QList<bool>{true});
    // The system refuses here: the switch shows its state again, and says why.
    ASSERT_TRUE(waitUntil([&] { return shown(find(checker, "lowPowerFailure")); }));
    EXPECT_EQ(find(checker, "lowPowerFailure")->property("text").toString(),
              QString::fromUtf8("Nie udało się zmienić trybu niskiego zużycia energii."));
    EXPECT_FALSE(battery.isLowPower());

    // Swaps the model under a screen that is already loaded, so every binding has to move to the
    // desktop's record without a reload.
    checker.root()
        ->findChild<QObject*>("batteryScreen")
        ->setProperty("model", QVariant::fromValue<QObject*>(&desktop));
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(shown(find(checker, "batteryDetails")));
    EXPECT_TRUE(shown(find(checker, "noBattery")));
    EXPECT_EQ(find(checker, "batteryPowerSource")->property("text").toString(),
              QString::fromUtf8("Zasilacz podłączony"));
    expectNoWarnings(checker);
}

