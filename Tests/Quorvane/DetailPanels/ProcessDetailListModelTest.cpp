#include "DashboardValues.h"
#include "fake/FakeProcessTable.h"
#include "fake/FakeRunningApplicationList.h"
#include "linux/ProcfsProcessTable.h"
#include "ProcessDetailListModel.h"
#include "ProcessPagePresenters.h"
#include "RowChangeLog.h"
#include "details/ProcessDetailRowPresenter.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix;

namespace {

using platform::ActivationPolicy;

ProcessInfoEntry entry(qint32 id, const char* name)
{
    ProcessInfoEntry e;
    e.id = id;
    e.name = QString::fromUtf8(name);
    e.ownerUid = std::uint32_t(::getuid());
    e.startTime = 1000 + std::uint64_t(id);
    e.parentPid = 999999;
    return e;
}

platform::RunningApplication app(qint32 pid, ActivationPolicy policy, bool active)
{
    platform::RunningApplication a;
    a.pid = pid;
    a.processName = QStringLiteral("app");
    a.activationPolicy = policy;
    a.isActive = active;
    return a;
}

/// About fifteen processes that cover each rule's edge: system and own processes, the three
/// kinds of application, the issue flags on both sides of their thresholds.
std::vector<ProcessInfoEntry> fixture()
{
    std::vector<ProcessInfoEntry> rows;
    rows.push_back(entry(0, "idle"));
    ProcessInfoEntry init = entry(1, "systemd");
    init.threadCount = 120;
    rows.push_back(init);
    rows.push_back(entry(100, "WindowServer"));
    rows.push_back(entry(101, "launchd"));
    rows.push_back(entry(102, "ZELVIX-helper"));
    rows.push_back(entry(qint32(QCoreApplication::applicationPid()), "DetailPanelTests"));
    rows.push_back(entry(200, "firefox"));
    rows.push_back(entry(201, "gedit"));
    rows.push_back(entry(202, "tracker-miner"));
    ProcessInfoEntry zombie = entry(300, "defunct");
    zombie.isZombie = true;
    rows.push_back(zombie);
    ProcessInfoEntry leaky = entry(301, "leaky");
    leaky.isLeakSuspect = true;
    leaky.memoryGrowthBytes = 12582913;
    leaky.diskReadBytes = 5242881;
    leaky.diskWriteBytes = 5242880;
    rows.push_back(leaky);
    ProcessInfoEntry eighty = entry(302, "eighty");
    eighty.threadCount = 80;
    eighty.memoryGrowthBytes = 12582912;
    eighty.diskReadBytes = 5242880;
    eighty.diskWriteBytes = 5242880;
    rows.push_back(eighty);
    ProcessInfoEntry eightyOne = entry(303, "eighty-one");
    eightyOne.threadCount = 81;
    rows.push_back(eightyOne);
    ProcessInfoEntry paused = entry(304, "paused");
    paused.isPaused = true;
    paused.diskReadBytes = 250000;
    paused.diskWriteBytes = 250000;
    rows.push_back(paused);
    ProcessInfoEntry flagged = entry(305, "Safari Helper");
    flagged.isUnresponsive = true;
    flagged.diskReadBytes = 250000;
    flagged.diskWriteBytes = 250001;
    rows.push_back(flagged);
    rows.push_back(entry(306, "hung"));
    return rows;
}

class ProcessDetailListModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        applications.setApplications({app(200, ActivationPolicy::regular, true),
                                      app(201, ActivationPolicy::regular, false),
                                      app(202, ActivationPolicy::accessory, false)});
        model = std::make_unique<ProcessDetailListModel>(applications);
        model->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        model->setProcesses(DashboardValues::processes(fixture()));
        model->setUnresponsiveProcessIDs({306});
    }

    /// The role `name` of the row of process `id`, as a delegate reads it.
    QVariant role(qint32 id, const char* name) const
    {
        const QList<qint32> ids = model->rowIds();
        const qsizetype row = ids.indexOf(id);
        return row < 0 ? QVariant() : model->data(model->index(int(row)), model->roleNames().key(name));
    }

    /// The row's status badge by its name ("" for none).
    QString badge(qint32 id) const
    {
        return ProcessDetailRowPresenter::statusBadgeName(role(id, "statusBadge").value<ProcessStatusBadge>());
    }

    platform::FakeRunningApplicationList applications;
    std::unique_ptr<ProcessDetailListModel> model;
};

QList<qint32> sorted(QList<qint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(ProcessDetailListModelTest, CategoriesFollowTheirRules)
{
    const qint32 self = qint32(QCoreApplication::applicationPid());
    const struct
    {
        const char* filter;
        QList<qint32> ids;
    } cases[] = {
        // pid 1 with 120 threads is no issue; 80 threads are still normal; the hung set,
        // not the entry's own flag, decides.
        {"issues", {300, 301, 303, 306}},
        // Not pids 0 and 1, the named system processes, anything "zelvix", this program or
        // the active application; inactive and accessory applications are background.
        {"background", {201, 202, 300, 301, 302, 303, 304, 305, 306}},
        {"diskIO", {301, 302, 305}},
        {"paused", {304}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        model->setSelectedFilter(*ProcessCategoryFilters::fromRawValue(QString::fromLatin1(c.filter)));
        EXPECT_EQ(sorted(model->rowIds()), c.ids);
        EXPECT_FALSE(model->rowIds().contains(self));
    }
    EXPECT_EQ(model->issuesCount(), 4);
    EXPECT_EQ(model->backgroundCount(), 9);
    EXPECT_EQ(model->diskIOCount(), 3);
    EXPECT_EQ(model->pausedCount(), 1);
    EXPECT_EQ(model->hungCount(), 1);
    // QML may hand any number; one outside the five leaves the selection.
    model->setSelectedFilter(static_cast<ProcessCategoryFilter>(99));
    EXPECT_EQ(ProcessCategoryFilters::rawValue(model->selectedFilter()), QStringLiteral("paused"));
}

TEST_F(ProcessDetailListModelTest, SearchTrimsSpacesAndTabsAndLeavesTheCountsAlone)
{
    model->setFilterQuery(QStringLiteral("  "));
    EXPECT_EQ(model->rowCount(), 16);
    model->setFilterQuery(QStringLiteral("\tsafari "));
    EXPECT_EQ(model->rowIds(), QList<qint32>{305});
    EXPECT_EQ(model->issuesCount(), 4);
    EXPECT_EQ(model->backgroundCount(), 9);
    model->setSelectedFilter(ProcessCategoryFilter::Paused);
    EXPECT_TRUE(model->isEmpty());
    EXPECT_EQ(model->pausedCount(), 1);
}

TEST_F(ProcessDetailListModelTest, RowsTakeTheHungSetNotTheEntryFlag)
{
    EXPECT_TRUE(role(306, "isUnresponsive").toBool());
    EXPECT_EQ(badge(306), QStringLiteral("unresponsive"));
    EXPECT_FALSE(role(305, "isUnresponsive").toBool());
    EXPECT_EQ(badge(305), QString());
    EXPECT_EQ(model->quitText(true), QStringLiteral("Force Quit"));
    EXPECT_EQ(model->quitText(false), QStringLiteral("Quit"));
    EXPECT_EQ(badge(303), QStringLiteral("threadBloat"));
    EXPECT_EQ(badge(1), QString());
    // Only what may be acted on carries a quit button.
    EXPECT_FALSE(role(1, "showsQuit").toBool());
    EXPECT_TRUE(role(1, "showsInspect").toBool());
    EXPECT_FALSE(role(102, "showsQuit").toBool());
    EXPECT_TRUE(role(201, "showsQuit").toBool());
    EXPECT_EQ(model->hungSubtitle(), QStringLiteral("1 app(s) are unresponsive (beachball)"));
}

// A row carries its labels worked out, in the interface language, and a change of language
// words them again without a new sample.
TEST_F(ProcessDetailListModelTest, RowsCarryTheirLabelsInTheInterfaceLanguage)
{
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        Settings::shared().setLanguage(language);
        EXPECT_EQ(role(306, "quitText").toString(), t("forceQuit"_key));
        EXPECT_EQ(role(306, "statusBadgeText").toString(), t("notResponding"_key));
        EXPECT_EQ(role(306, "statusBadgeName").toString(), QStringLiteral("unresponsive"));
        EXPECT_EQ(role(306, "statusBadgeSymbol").toString(), QStringLiteral("exclamationmark.circle.fill"));
        EXPECT_EQ(role(201, "quitText").toString(), t("detailProcessQuitAction"_key));
        EXPECT_EQ(role(201, "statusBadgeText").toString(), QString());
        EXPECT_EQ(role(300, "statusBadgeText").toString(), t("processZombieStatus"_key));
        EXPECT_EQ(role(201, "rowName").toString(), QStringLiteral("processRow_201"));
    }
    EXPECT_NE(t("forceQuit"_key), QStringLiteral("Force Quit")) << "Polish differs from English";
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(role(306, "quitText").toString(), QStringLiteral("Force Quit"));
}

TEST_F(ProcessDetailListModelTest, TheInspectorOpensOnTheRowsSnapshotWithTheHungMark)
{
    EXPECT_FALSE(model->isInspecting());
    model->inspect(role(306, "entry").value<DashboardProcessItem>());
    EXPECT_EQ(model->inspectedProcess().id(), 306);
    EXPECT_TRUE(model->inspectedProcess().isUnresponsive());
    model->inspect(role(305, "entry").value<DashboardProcessItem>());
    EXPECT_FALSE(model->inspectedProcess().isUnresponsive());
    // A new sample leaves the snapshot as it was.
    model->setProcesses({});
    EXPECT_EQ(model->inspectedProcess().id(), 305);
    model->closeInspector();
    EXPECT_FALSE(model->isInspecting());
}

TEST_F(ProcessDetailListModelTest, DetailLinesShowGrowthAndDiskOnlyBeyondTheirThresholds)
{
    // The processor table's lead stands apart from the figures; the memory table has none.
    EXPECT_EQ(role(301, "subDetailLead").toString(), QStringLiteral("⏱ "));
    EXPECT_EQ(role(301, "subDetail").toString(), QStringLiteral("0:00.00 • 1 th • 💾 ↓5M ↑5M"));
    EXPECT_EQ(role(302, "subDetail").toString(), QStringLiteral("0:00.00 • 80 th"));
    // The traffic's symbol is drawn apart from the figures around it.
    EXPECT_EQ(role(301, "subDetailHead").toString(), QStringLiteral("0:00.00 • 1 th • "));
    EXPECT_EQ(role(301, "diskTrafficSymbol").toString(), QStringLiteral("💾 "));
    EXPECT_EQ(role(301, "diskTraffic").toString(), QStringLiteral("↓5M ↑5M"));
    EXPECT_EQ(role(302, "subDetailHead").toString(), QStringLiteral("0:00.00 • 80 th"));
    EXPECT_EQ(role(302, "diskTrafficSymbol").toString(), QString());
    EXPECT_EQ(role(302, "diskTraffic").toString(), QString());
    model->setIsCPUView(false);
    EXPECT_EQ(role(301, "subDetailLead").toString(), QString());
    EXPECT_EQ(role(301, "subDetail").toString(), QStringLiteral("PID 301 • 1 th • +12 MB • 💾 ↓5M ↑5M"));
    EXPECT_EQ(role(302, "subDetail").toString(), QStringLiteral("PID 302 • 80 th"));
}

TEST_F(ProcessDetailListModelTest, BarsAreRelativeToTheLargestShownRow)
{
    // Every share 0: the maximum floors and the bars stay empty.
    EXPECT_DOUBLE_EQ(model->barMax(), 0.0001);
    EXPECT_DOUBLE_EQ(role(201, "barFraction").toDouble(), 0.0);

    std::vector<ProcessInfoEntry> rows = fixture();
    rows[7].cpuPercent = 50;  // gedit
    rows[8].cpuPercent = 100; // tracker-miner
    model->setProcesses(DashboardValues::processes(rows));
    EXPECT_EQ(model->rowIds().mid(0, 2), (QList<qint32>{202, 201}));
    EXPECT_DOUBLE_EQ(role(201, "barFraction").toDouble(), 0.5);
    EXPECT_EQ(role(202, "value").toString(), QStringLiteral("100.0"));
    EXPECT_EQ(InsightCardLevels::name(role(202, "level").value<InsightCardLevel>()), QStringLiteral("critical"));
    model->setFilterQuery(QStringLiteral("gedit"));
    EXPECT_DOUBLE_EQ(role(201, "barFraction").toDouble(), 1.0);
}

// A sample that moves one figure changes that row's roles in place; a search hides rows
// without touching the ones that stay; a pid with a new start time is another process, which
// takes the row the old one left: its roles change, no row goes or comes.
TEST_F(ProcessDetailListModelTest, ASampleSearchAndReusedPidUpdateRowsInPlace)
{
    int resets = 0, inserted = 0, removed = 0;
    QList<QList<int>> changes;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { removed += last - first + 1; });
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) { changes << roles; });
    const int shown = model->rowCount();
    const QHash<int, QByteArray> names = model->roleNames();

    // Each case is a second sample after the fixture's with gedit's figures moved: only its
    // row changes, and only the roles that figure makes; an unchanged sample touches no row.
    // The lead of its detail line never changes.
    const struct
    {
        const char* name;
        std::function<void(ProcessInfoEntry&)> move;
        QSet<QByteArray> roles;
    } samples[] = {
        {"thread count", [](ProcessInfoEntry& e) { e.threadCount = 9; }, {"entry", "subDetail", "subDetailHead"}},
        {"processor time", [](ProcessInfoEntry& e) { e.cpuTime = QStringLiteral("0:03.17"); },
         {"entry", "subDetail", "subDetailHead"}},
        // gedit moves to the top and takes the largest bar; the other rows' bars stay empty.
        {"processor share", [](ProcessInfoEntry& e) { e.cpuPercent = 0.5; }, {"entry", "value", "barFraction"}},
        {"disk traffic", [](ProcessInfoEntry& e) { e.diskReadBytes = 20ull << 20; },
         {"entry", "subDetail", "subDetailHead", "diskTrafficSymbol", "diskTraffic"}},
        {"nothing", [](ProcessInfoEntry&) {}, {}},
    };
    std::vector<ProcessInfoEntry> rows = fixture();
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        model->setProcesses(DashboardValues::processes(fixture()));
        changes.clear();
        rows = fixture();
        sample.move(rows[7]);
        model->setProcesses(DashboardValues::processes(rows));
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(inserted + removed, 0);
        QSet<QByteArray> changed;
        for (const QList<int>& roles : changes)
            for (int role : roles)
                changed.insert(names.value(role));
        EXPECT_EQ(changes.size(), sample.roles.isEmpty() ? 0 : 1) << "only gedit's row changes";
        EXPECT_EQ(changed, sample.roles);
        EXPECT_EQ(role(201, "subDetailLead").toString(), QStringLiteral("⏱ "));
    }

    model->setFilterQuery(QStringLiteral("ged"));
    EXPECT_EQ(model->rowIds(), QList<qint32>{201});
    EXPECT_EQ(removed, shown - 1);
    model->setFilterQuery(QString());
    EXPECT_EQ(model->rowCount(), shown);

    rows[7].startTime += 1;
    inserted = removed = 0;
    changes.clear();
    model->setProcesses(DashboardValues::processes(rows));
    EXPECT_EQ(inserted + removed, 0);
    EXPECT_EQ(resets, 0);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes.front().contains(names.key("entry")));
    const int gedit = int(model->rowIds().indexOf(201));
    ASSERT_GE(gedit, 0);
    EXPECT_EQ(model->at(gedit).entry.entry().startTime, rows[7].startTime) << "the row shows the new process";
}

// Out of view, a sample and a new hung set are kept, not shown: the rows, the counts and the
// banner's count stay, and no row changes. Back in view, the rows are made from the newest of
// them at once; a search typed meanwhile is the user's and shows at once.
TEST_F(ProcessDetailListModelTest, ATableOutOfViewTakesItsSamplesAsItComesIntoView)
{
    test::RowChangeLog changes(*model);
    const QList<qint32> before = model->rowIds();

    model->setInView(false);
    std::vector<ProcessInfoEntry> rows = fixture();
    rows.erase(rows.begin() + 7); // gedit ends
    ProcessInfoEntry busy = entry(400, "busy");
    busy.cpuPercent = 99;
    rows.push_back(busy);
    model->setProcesses(DashboardValues::processes(rows));
    model->setProcesses(DashboardValues::processes(rows));
    model->setUnresponsiveProcessIDs({306, 400});
    EXPECT_EQ(changes.log, QStringList());
    EXPECT_EQ(model->rowIds(), before);
    EXPECT_EQ(model->hungCount(), 1);

    model->setInView(true);
    EXPECT_FALSE(changes.log.isEmpty());
    EXPECT_EQ(model->rowIds().value(0), 400) << "the busiest first, from the newest sample";
    EXPECT_FALSE(model->rowIds().contains(201));
    EXPECT_EQ(model->hungCount(), 2);
    EXPECT_TRUE(role(400, "isUnresponsive").toBool());

    // Nothing came meanwhile: coming into view again changes nothing.
    changes.log.clear();
    model->setInView(false);
    model->setInView(true);
    EXPECT_EQ(changes.log, QStringList());

    // What the user does to the table shows while it is out of view too.
    model->setInView(false);
    model->setFilterQuery(QStringLiteral("busy"));
    EXPECT_EQ(model->rowIds(), QList<qint32>{400});
}

// The rows carry no descriptors; the inspector reads those of the row's own process as it
// opens, and keeps the row's figures for a pid that names another process by now.
TEST_F(ProcessDetailListModelTest, TheInspectorReadsTheDescriptorsOfTheRowsOwnProcess)
{
    platform::FakeProcessTable table;
    platform::ProcessStatRecord editor = platform::FakeProcessTable::record(201, QStringLiteral("gedit"));
    editor.startTime = entry(201, "gedit").startTime;
    platform::ProcessStatRecord reused = platform::FakeProcessTable::record(202, QStringLiteral("tracker-miner"));
    reused.startTime = entry(202, "tracker-miner").startTime + 1;
    table.records = std::vector<platform::ProcessStatRecord>{editor, reused};
    table.descriptors.insert(201, platform::DescriptorCounts{7, 3, 12});
    table.descriptors.insert(202, platform::DescriptorCounts{1, 1, 40});
    model = std::make_unique<ProcessDetailListModel>(applications, table);
    model->setProcesses(DashboardValues::processes(fixture()));

    model->inspect(role(201, "entry").value<DashboardProcessItem>());
    EXPECT_EQ(model->inspectedProcess().descriptors(), (platform::DescriptorCounts{7, 3, 12}));
    EXPECT_EQ(model->inspectedProcess().openFileCount(), 7);
    EXPECT_EQ(model->inspectedProcess().openSocketCount(), 3);
    EXPECT_EQ(model->inspectedProcess().totalFdCount(), 12);
    EXPECT_EQ(role(201, "entry").value<DashboardProcessItem>().totalFdCount(), 0) << "the row stays as it came";

    model->inspect(role(202, "entry").value<DashboardProcessItem>());
    EXPECT_EQ(model->inspectedProcess().id(), 202);
    EXPECT_EQ(model->inspectedProcess().totalFdCount(), 0);
    EXPECT_FALSE(model->inspectedProcess().descriptors().has_value()) << "another process's are not lent";
}

// A real child that ends between the table's sample and the click on its row: its descriptor
// folder is gone, and the inspector says so instead of showing zeros it never counted.
TEST_F(ProcessDetailListModelTest, TheInspectorOfAProcessThatHasEndedShowsNoDescriptorFigures)
{
    platform::ProcfsProcessTable table;
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const auto pid = qint32(child.processId());
    const auto record = table.process(pid);
    ASSERT_TRUE(record.has_value());
    ProcessInfoEntry row = entry(pid, "sleep");
    row.startTime = record->startTime;
    model = std::make_unique<ProcessDetailListModel>(applications, table);
    model->setProcesses(DashboardValues::processes({row}));
    ProcessPagePresenters presenters;
    presenters.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    model->inspect(role(pid, "entry").value<DashboardProcessItem>());
    ASSERT_TRUE(model->inspectedProcess().descriptors().has_value()) << "read while it runs";
    EXPECT_EQ(presenters.processInspector(model->inspectedProcess()).cards[8].value,
              QString::number(model->inspectedProcess().descriptors()->total));
    model->closeInspector();

    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    model->inspect(role(pid, "entry").value<DashboardProcessItem>());
    ASSERT_TRUE(model->isInspecting());
    EXPECT_FALSE(model->inspectedProcess().descriptors().has_value());
    const InspectorMetricCard card = presenters.processInspector(model->inspectedProcess()).cards[8];
    EXPECT_EQ(card.value, QStringLiteral("Unavailable"));
    EXPECT_EQ(card.sub, QStringLiteral("/proc/%1/fd").arg(pid));
    EXPECT_FALSE(card.sub.contains(QStringLiteral("0 files")));
}

TEST_F(ProcessDetailListModelTest, ARowUnderTheSameParentKeepsItsTerminalAnswerAcrossSamples)
{
    // A browser started from a shell in a terminal, an editor under the session's manager.
    platform::FakeProcessTable table;
    table.records = std::vector<platform::ProcessStatRecord>{
        platform::FakeProcessTable::record(500, QStringLiteral("kitty"), 1),
        platform::FakeProcessTable::record(600, QStringLiteral("bash"), 500),
        platform::FakeProcessTable::record(800, QStringLiteral("systemd"), 1)};
    table.paths.insert(500, QStringLiteral("/usr/bin/kitty"));
    table.paths.insert(600, QStringLiteral("/usr/bin/bash"));
    table.paths.insert(800, QStringLiteral("/usr/lib/systemd/systemd"));
    model = std::make_unique<ProcessDetailListModel>(applications, table);
    ProcessInfoEntry browser = entry(200, "firefox");
    browser.parentPid = 600;
    ProcessInfoEntry editor = entry(201, "gedit");
    editor.parentPid = 800;
    const auto show = [&](double browserShare) {
        browser.cpuPercent = browserShare;
        model->setProcesses(DashboardValues::processes({browser, editor}));
    };

    show(10);
    EXPECT_TRUE(role(200, "isProtectedByGuardian").toBool());
    EXPECT_FALSE(role(201, "isProtectedByGuardian").toBool());
    const int firstWalk = table.pathLookups;
    EXPECT_GT(firstWalk, 0);

    show(20);
    EXPECT_EQ(table.pathLookups, firstWalk) << "the same processes under the same parents: nothing read again";
    EXPECT_TRUE(role(200, "isProtectedByGuardian").toBool());
    EXPECT_FALSE(role(201, "isProtectedByGuardian").toBool());

    // The terminal's shell ended and the browser went to the session's manager.
    browser.parentPid = 800;
    show(20);
    EXPECT_GT(table.pathLookups, firstWalk);
    EXPECT_FALSE(role(200, "isProtectedByGuardian").toBool());

    // Its pid handed out again, to a process the terminal's shell started.
    const int beforeReuse = table.pathLookups;
    browser.parentPid = 600;
    browser.startTime += 1;
    show(20);
    EXPECT_GT(table.pathLookups, beforeReuse);
    EXPECT_TRUE(role(200, "isProtectedByGuardian").toBool());
}

TEST_F(ProcessDetailListModelTest, OddNamesAndAnEmptyListAreHarmless)
{
    ProcessInfoEntry odd = entry(400, "");
    ProcessInfoEntry longName = entry(401, "");
    longName.name = QString(5000, QLatin1Char('x')) + QStringLiteral("\n\t💾");
    model->setProcesses(DashboardValues::processes({odd, longName}));
    EXPECT_EQ(model->rowCount(), 2);
    model->setFilterQuery(QStringLiteral("💾"));
    EXPECT_EQ(model->rowIds(), QList<qint32>{401});
    model->setProcesses({});
    EXPECT_TRUE(model->isEmpty());
    EXPECT_EQ(model->hungCount(), 0);
}

} // namespace
