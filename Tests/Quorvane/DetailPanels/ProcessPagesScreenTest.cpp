#include "DashboardRecords.h"
#include "DetailFlyoutWindow.h"
#include "EventWait.h"
#include "FakeFileManager.h"
#include "FakeDetailPageState.h"
#include "FrameCounter.h"
#include "FileRevealer.h"
#include "PrivateBus.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "RepaintLog.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSGRendererInterface>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

QVariantMap process(qint32 id, const char* name, double cpu, std::uint64_t bytes,
                    const QString& folder = QStringLiteral("/usr/bin"))
{
    ProcessInfoEntry e;
    e.id = id;
    e.name = QString::fromUtf8(name);
    e.cpuPercent = cpu;
    e.memoryBytes = bytes;
    e.ownerUid = std::uint32_t(::getuid());
    e.startTime = 77;
    e.parentPid = 999999;
    e.executablePath = folder + QLatin1Char('/') + e.name;
    return DashboardRecords::processFields(e);
}

// A four-core "Test Chip" sample.
QVariant cpuSample(double load, double user, double system, double idle, QList<double> coreLoads)
{
    CPUStats cpu;
    cpu.load = load;
    cpu.userFraction = user;
    cpu.systemFraction = system;
    cpu.idleFraction = idle;
    cpu.coreCount = 4;
    cpu.brandString = QStringLiteral("Test Chip");
    cpu.coreLoads = std::move(coreLoads);
    return QVariant::fromValue(DashboardCPUItem(cpu));
}

// 16 GiB of memory, none of it in swap.
QVariant memorySample(std::uint64_t available, std::uint64_t fileCache)
{
    MemoryStats memory;
    memory.totalBytes = 16ULL << 30;
    memory.availableBytes = available;
    memory.fileCacheBytes = fileCache;
    memory.inactiveBytes = 1ULL << 30;
    memory.swapUsedBytes = 0;
    return QVariant::fromValue(DashboardMemoryItem(memory));
}

void fill(FakeDetailPageState& state)
{
    state.cpu = cpuSample(0.42, 0.3, 0.12, 0.58, {0.1, 0.9, 0.7, 0.2});
    state.memory = memorySample(6ULL << 30, 3ULL << 30);
    state.cpuHistory = {0.2, 0.4, 0.3};
    state.memoryHistory = {0.5, 0.6};
    state.uptimeSeconds = 90000.0;
    state.topProcesses = {process(4001, "firefox", 35, 2ULL << 30), process(4002, "sleep", 0.5, 1 << 20),
                          process(4003, "hung-app", 1, 64 << 20)};
    state.unresponsiveProcessIDs = {4003};
    RamPressureDiagnostics diagnostics;
    diagnostics.pressureScore = 58;
    CategorizedMemoryUsage usage;
    usage.category = ProcessMemoryCategory::developerAndAI;
    usage.processCount = 2;
    diagnostics.categorizedUsages = {usage};
    diagnostics.recommendations = {QStringLiteral("Rada")};
    state.ramPressureDiagnostics = DashboardRamPressureItem(diagnostics);
}

/// The flyout `height` pixels tall; the default holds a page whole.
std::unique_ptr<DetailFlyoutWindow> flyout(DetailPanelKind kind, FakeDetailPageState& state, int height = 1400)
{
    // The pages read the rows from the state's row model, which publishing fills.
    state.publish();
    auto window = std::make_unique<DetailFlyoutWindow>([] {});
    window->setFrame(QRect(600, 40, 420, height));
    window->showContent(kind, &state);
    window->orderFront();
    QmlLoadChecker::settle(150);
    return window;
}

/// A busy process of ours (pid 4009) whose footprint grows: a leak suspect named `name`.
ProcessInfoEntry leakSuspect(const QString& name)
{
    ProcessInfoEntry leaking;
    leaking.id = 4009;
    leaking.name = name;
    leaking.cpuPercent = 97.6;
    leaking.memoryBytes = 1ULL << 30;
    leaking.ownerUid = std::uint32_t(::getuid());
    leaking.startTime = 77;
    leaking.parentPid = 999999;
    leaking.isLeakSuspect = true;
    leaking.memoryGrowthBytes = 80LL << 20;
    return leaking;
}

class ProcessPagesScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        fill(state);
    }

    std::unique_ptr<DetailFlyoutWindow> flyoutOn(DetailPanelKind kind, int height = 1400)
    {
        return flyout(kind, state, height);
    }

    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    FakeDetailPageState state;
};

TEST_F(ProcessPagesScreenTest, BothPagesLoadWithAndWithoutASample)
{
    QmlLoadChecker checker;
    for (DetailPanelKind kind : {DetailPanelKind::cpu, DetailPanelKind::memory}) {
        auto window = flyoutOn(kind);
        QQuickItem* page = window->rootView();
        ASSERT_TRUE(page);
        const char* list = kind == DetailPanelKind::cpu ? "cpuProcessList" : "memoryProcessList";
        EXPECT_TRUE(shown(findItem(page, list)));
        EXPECT_TRUE(shown(findItem(page, "processRow_4001")));
        EXPECT_TRUE(shown(findItem(page, "hungBanner")));
    }
    EXPECT_EQ(textOf(findItem(flyoutOn(DetailPanelKind::memory)->rootView(), "optimizeLabel")),
              QStringLiteral("Optimize RAM"));
    state.cpu = QVariant();
    state.memory = QVariant();
    state.publish();
    for (DetailPanelKind kind : {DetailPanelKind::cpu, DetailPanelKind::memory}) {
        auto window = flyoutOn(kind);
        const char* unavailable = kind == DetailPanelKind::cpu ? "cpuUnavailable" : "memoryUnavailable";
        EXPECT_TRUE(shown(findItem(window->rootView(), unavailable)));
        EXPECT_FALSE(shown(findItem(window->rootView(), "processRow_4001")));
    }
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, RowsHandTheirMapBackAndTheInspectorOpensBeside)
{
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::cpu);
    QQuickItem* page = window->rootView();
    QQuickItem* row = findItem(page, "processRow_4002");
    ASSERT_TRUE(row);
    click(findItem(row, "pauseButton"));
    EXPECT_EQ(state.calls.value(0), QStringLiteral("pause 4002"));
    // The map as published: with the start time the signal is checked against.
    EXPECT_EQ(state.lastRow.value("startTime").toInt(), 77);
    QQuickItem* hung = findItem(page, "processRow_4003");
    EXPECT_EQ(textOf(findItem(hung, "quitLabel")), QStringLiteral("Force Quit"));

    click(findItem(row, "inspectButton"));
    QQuickWindow* inspector = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (inspector = shownWindow(QStringLiteral("processInspectorWindow"))) != nullptr; }));
    QQuickItem* sheet = inspector->contentItem();
    EXPECT_EQ(textOf(findItem(sheet, "inspectorName")), QStringLiteral("sleep"));
    EXPECT_EQ(textOf(findItem(sheet, "pathText")), QStringLiteral("/usr/bin/sleep"));
    EXPECT_LT(inspector->x() + 0, 600);
    click(findItem(sheet, "inspectorQuit"));
    EXPECT_EQ(state.calls.last(), QStringLiteral("quit 4002"));
    EXPECT_TRUE(waitUntil([&] { return !inspector->isVisible(); }));
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, RamPressureNamesStayWholeAndTheFiguresShareOneRightEdge)
{
    RamPressureDiagnostics diagnostics;
    diagnostics.pressureScore = 12;
    for (ProcessMemoryCategory category : ProcessMemoryCategories::allCases()) {
        CategorizedMemoryUsage usage;
        usage.category = category;
        usage.processCount = 3;
        usage.totalBytes = 219ULL << 20;
        diagnostics.categorizedUsages.push_back(usage);
    }
    state.ramPressureDiagnostics = DashboardRamPressureItem(diagnostics);
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::memory);
    QQuickItem* page = window->rootView();
    const QList<QQuickItem*> names = QuickItemSearch::findItems(page, QStringLiteral("ramCategoryName"));
    const QList<QQuickItem*> figures = QuickItemSearch::findItems(page, QStringLiteral("ramCategoryBytes"));
    ASSERT_GE(names.size(), 4);
    ASSERT_EQ(figures.size(), names.size());
    for (QQuickItem* name : names)
        EXPECT_FALSE(name->property("truncated").toBool()) << textOf(name).toStdString();
    const qreal rightEdge = figures.first()->mapToScene(QPointF(figures.first()->width(), 0)).x();
    for (QQuickItem* figure : figures)
        EXPECT_NEAR(figure->mapToScene(QPointF(figure->width(), 0)).x(), rightEdge, 0.5)
            << textOf(figure).toStdString();
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, WhilePurgingEveryPurgeControlIsDisabled)
{
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::memory);
    QQuickItem* page = window->rootView();
    QQuickItem* optimize = findItem(page, "optimizeMemoryButton");
    ASSERT_TRUE(optimize);
    click(optimize);
    EXPECT_EQ(state.calls, QStringList{QStringLiteral("purge")});
    QmlLoadChecker::settle(50);
    EXPECT_EQ(textOf(findItem(page, "optimizeLabel")), QStringLiteral("Optimizing…"));
    EXPECT_FALSE(optimize->isEnabled());
    click(optimize);
    for (QQuickItem* chip : QuickItemSearch::findItems(page, QStringLiteral("purgeChip"))) {
        EXPECT_FALSE(chip->isEnabled());
        click(chip);
    }
    EXPECT_EQ(state.calls, QStringList{QStringLiteral("purge")});
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, LongTranslationsKeepTheQuitButtonsInsideTheRowAndTheInspector)
{
    const ProcessInfoEntry leaking = leakSuspect(QStringLiteral("ld"));
    state.topProcesses.prepend(DashboardRecords::processFields(leaking));
    QmlLoadChecker checker;
    for (AppLanguage language : {AppLanguage::russian, AppLanguage::german, AppLanguage::french}) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        auto window = flyoutOn(DetailPanelKind::cpu);
        QQuickItem* row = findItem(window->rootView(), "processRow_4009");
        ASSERT_TRUE(row);
        ASSERT_TRUE(shown(findItem(row, "statusBadge_leak")));
        QQuickItem* quit = findItem(row, "quitButton");
        ASSERT_TRUE(quit);
        const qreal rowRight = row->mapToScene(QPointF(row->width(), 0)).x();
        EXPECT_LE(quit->mapToScene(QPointF(quit->width(), 0)).x(), rowRight + 0.5);
        EXPECT_GT(findItem(row, "processName")->width(), 0);

        // Its inspector's action bar stays inside the sheet as well.
        click(findItem(row, "inspectButton"));
        QQuickWindow* inspector = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (inspector = shownWindow(QStringLiteral("processInspectorWindow"))) != nullptr; }));
        QQuickItem* sheet = findItem(inspector->contentItem(), "processInspectorSheet");
        QQuickItem* sheetQuit = findItem(inspector->contentItem(), "inspectorQuit");
        ASSERT_TRUE(sheet && sheetQuit);
        EXPECT_LE(sheetQuit->mapToScene(QPointF(sheetQuit->width(), 0)).x(),
                  sheet->mapToScene(QPointF(sheet->width(), 0)).x() + 0.5);
        pressKey(inspector, Qt::Key_Escape);
        ASSERT_TRUE(
            waitUntil([&] { return shownWindow(QStringLiteral("processInspectorWindow")) == nullptr; }));
    }
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, EveryLanguageKeepsTheNamesRoomAndTheInspectorsLabelsWhole)
{
    const ProcessInfoEntry leaking = leakSuspect(QStringLiteral("cc1plus"));
    ProcessInfoEntry paused = leaking;
    paused.id = 4010;
    paused.name = QStringLiteral("node");
    paused.cpuPercent = 0;
    paused.isLeakSuspect = false;
    paused.isPaused = true;
    state.topProcesses.prepend(DashboardRecords::processFields(paused));
    state.topProcesses.prepend(DashboardRecords::processFields(leaking));
    QmlLoadChecker checker;
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        auto window = flyoutOn(DetailPanelKind::cpu);
        // The hung banner's texts keep a third of it beside its button, whose label stays whole.
        QQuickItem* banner = findItem(window->rootView(), "hungBanner");
        ASSERT_TRUE(shown(banner));
        EXPECT_GE(findItem(banner, "bannerTitle")->width(), banner->width() / 3);
        EXPECT_FALSE(findItem(banner, "bannerActionLabel")->property("truncated").toBool());
        EXPECT_EQ(findItem(banner, "bannerActionLabel")->property("lineCount").toInt(), 1)
            << textOf(findItem(banner, "bannerActionLabel")).toStdString();
        // The table's title stays whole, with or without a search typed beside it.
        QQuickItem* list = findItem(window->rootView(), "cpuProcessList");
        ASSERT_TRUE(list);
        auto* model = list->property("item").value<QObject*>()->property("model").value<QObject*>();
        QQuickItem* title = findItem(window->rootView(), "tableTitle");
        ASSERT_TRUE(model && title);
        EXPECT_FALSE(title->property("truncated").toBool()) << textOf(title).toStdString();
        model->setProperty("filterQuery", QStringLiteral("fire"));
        QmlLoadChecker::settle(30);
        EXPECT_FALSE(title->property("truncated").toBool()) << textOf(title).toStdString();
        model->setProperty("filterQuery", QString());
        QmlLoadChecker::settle(30);
        // A leak suspect, a paused process and a hung one (4003), whose quit button is the widest.
        for (const char* id : {"4009", "4010", "4003"}) {
            SCOPED_TRACE(id);
            QQuickItem* row = findItem(window->rootView(), QStringLiteral("processRow_") + id);
            ASSERT_TRUE(row);
            // However long the badge and the quit button, the name keeps its room: all of it in
            // English, at least 40 points (or all of a shorter name) in every language.
            QQuickItem* name = findItem(row, "processName");
            if (language == AppLanguage::english)
                EXPECT_FALSE(name->property("truncated").toBool()) << textOf(name).toStdString();
            EXPECT_GE(name->width(), std::min<qreal>(std::ceil(name->implicitWidth()), 40) - 0.5);
            QQuickItem* quit = findItem(row, "quitButton");
            EXPECT_LE(quit->mapToScene(QPointF(quit->width(), 0)).x(),
                      row->mapToScene(QPointF(row->width(), 0)).x() + 0.5);

            click(findItem(row, "inspectButton"));
            QQuickWindow* inspector = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                return (inspector = shownWindow(QStringLiteral("processInspectorWindow"))) != nullptr;
            }));
            for (QQuickItem* label :
                 QuickItemSearch::findItems(inspector->contentItem(), QStringLiteral("barLabel"))) {
                if (label->isVisible())
                    EXPECT_FALSE(label->property("truncated").toBool()) << textOf(label).toStdString();
            }
            pressKey(inspector, Qt::Key_Escape);
            ASSERT_TRUE(
                waitUntil([&] { return shownWindow(QStringLiteral("processInspectorWindow")) == nullptr; }));
        }
    }
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings(checker);
}

TEST_F(ProcessPagesScreenTest, TheDetailLinesBadgesNeverCoverTheFigure)
{
    // A hung, protected process in efficiency mode: the widest quit button leaves the name's
    // column least room, and both detail-line badges still show.
    ProcessInfoEntry busy = leakSuspect(QStringLiteral("node"));
    busy.id = 4011;
    busy.isLeakSuspect = false;
    busy.isEfficiencyMode = true;
    // Disk traffic makes the detail line as long as it gets, its symbol included.
    busy.diskReadBytes = std::uint64_t(12339) << 20;
    busy.diskWriteBytes = std::uint64_t(845) << 20;
    state.topProcesses.prepend(DashboardRecords::processFields(busy));
    state.unresponsiveProcessIDs = {4003, 4011};
    QmlLoadChecker checker;
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        auto window = flyoutOn(DetailPanelKind::cpu);
        QQuickItem* row = findItem(window->rootView(), "processRow_4011");
        ASSERT_TRUE(row);
        QQuickItem* value = findItem(row, "processValue");
        ASSERT_TRUE(shown(value));
        const QRectF figure = value->mapRectToScene(QRectF(0, 0, value->width(), value->height()));
        QQuickItem* detail = findItem(row, "subDetail");
        ASSERT_TRUE(shown(detail));
        const QRectF detailDrawn = detail->mapRectToScene(
            QRectF(0, 0, std::min(detail->width(), detail->property("contentWidth").toReal() +
                                                       detail->property("leftPadding").toReal() +
                                                       detail->property("rightPadding").toReal()),
                   detail->height()));
        for (const char* name : {"efficiencyBadge", "guardianBadge"}) {
            SCOPED_TRACE(name);
            QQuickItem* badge = findItem(row, name);
            ASSERT_TRUE(shown(badge));
            const QRectF drawn = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
            EXPECT_FALSE(drawn.intersects(figure));
            EXPECT_FALSE(drawn.intersects(detailDrawn)) << textOf(detail).toStdString();
            EXPECT_LE(drawn.right(), row->mapToScene(QPointF(row->width(), 0)).x() + 0.5);
            EXPECT_GE(badge->width(), badge->implicitWidth() - 0.5) << "whole";
        }
    }
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings(checker);
}

// A protected process that comes in takes the row of one that went: its badge shows beside the
// detail line as on a new row (it stayed hidden), never over the line.
TEST_F(ProcessPagesScreenTest, ABadgeThatComesWithAReusedRowFollowsTheDetailLine)
{
    QmlLoadChecker checker;
    auto window = flyoutOn(DetailPanelKind::cpu);
    ASSERT_TRUE(findItem(window->rootView(), "processRow_4002"));
    ProcessInfoEntry shell;
    shell.id = 4012;
    shell.name = QStringLiteral("node");
    shell.cpuPercent = 0.5;
    shell.memoryBytes = 4 << 20;
    shell.ownerUid = std::uint32_t(::getuid());
    shell.startTime = 78;
    shell.parentPid = 999999;
    shell.diskReadBytes = std::uint64_t(12339) << 20;
    state.topProcesses[1] = DashboardRecords::processFields(shell);
    state.publish();
    QmlLoadChecker::settle(150);
    QQuickItem* row = findItem(window->rootView(), "processRow_4012");
    ASSERT_TRUE(row);
    QQuickItem* badge = findItem(row, "guardianBadge");
    ASSERT_TRUE(shown(badge));
    QQuickItem* detail = findItem(row, "subDetail");
    ASSERT_TRUE(shown(detail));
    const QRectF detailDrawn = detail->mapRectToScene(QRectF(
        0, 0,
        std::min(detail->width(), detail->property("contentWidth").toReal() + detail->property("leftPadding").toReal() +
                                      detail->property("rightPadding").toReal()),
        detail->height()));
    const QRectF badgeDrawn = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
    EXPECT_FALSE(badgeDrawn.intersects(detailDrawn)) << textOf(detail).toStdString();
    expectNoWarnings(checker);
}

// Real processes come and go between samples: a row is handed to a newcomer of another kind,
// or its own process turns protected, hung or efficient, and the rows move as the figures
// change. Whatever a row showed before, its detail-line badges stand beside the figures they
// follow or on a line of their own, never over the name, the figures or the value, and whole.
TEST_F(ProcessPagesScreenTest, DetailBadgesOfRowsThatChangeHandsStayClearOfTheLine)
{
    struct Kind {
        const char* name;
        bool efficient;
        bool leaking;
        bool hung;
        std::uint64_t diskMiB;
    };
    // node is a protected developer runtime, sleep an ordinary process.
    const Kind kinds[] = {
        {"sleep", false, false, false, 0},         {"node", false, false, false, 0},
        {"node", true, false, true, 13184},        {"sleep", true, false, false, 0},
        {"node", false, true, false, 845},         {"sleep", false, false, true, 12339},
        {"node", true, true, false, 0},            {"node-with-a-long-name", false, false, false, 0},
    };
    constexpr int kindCount = int(std::size(kinds));
    const auto sample = [&](int round) {
        // Processes also come without one leaving, and leave without a newcomer.
        const int rowCount = 4 + round % 4;
        QVariantList rows;
        QVariantList hung;
        for (int at = 0; at < rowCount; ++at) {
            const Kind& kind = kinds[(at * 3 + round) % kindCount];
            ProcessInfoEntry e;
            // Every other row keeps its process, which changes what it is; the others are
            // newcomers that take a leaver's row.
            e.id = at % 2 == 0 ? 4100 + at : 4200 + round * 10 + at;
            e.name = QString::fromUtf8(kind.name);
            // The figures reorder the rows from one sample to the next.
            e.cpuPercent = 1 + ((at + round * 5) % 7) * 14.5;
            e.memoryBytes = 64ULL << 20;
            e.ownerUid = std::uint32_t(::getuid());
            e.startTime = 77;
            e.parentPid = 999999;
            e.threadCount = 9 + at * 40;
            e.cpuTime = QStringLiteral("12:%1.00").arg(10 + at);
            e.isEfficiencyMode = kind.efficient;
            e.isLeakSuspect = kind.leaking;
            e.memoryGrowthBytes = kind.leaking ? 80LL << 20 : 0;
            e.diskReadBytes = kind.diskMiB << 20;
            if (kind.hung)
                hung.append(e.id);
            rows.append(DashboardRecords::processFields(e));
        }
        state.topProcesses = rows;
        state.unresponsiveProcessIDs = hung;
        return rows;
    };
    const auto drawnText = [](QQuickItem* text) {
        // The lead and the disk traffic are drawn in the text's paddings.
        const qreal used = std::min(text->width(), text->property("contentWidth").toReal() +
                                                       text->property("leftPadding").toReal() +
                                                       text->property("rightPadding").toReal());
        return text->mapRectToScene(QRectF(0, 0, used, text->height()));
    };
    const auto drawn = [](QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QmlLoadChecker checker;
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        // The processor page's figures and the memory page's PIDs.
        for (DetailPanelKind pageKind : {DetailPanelKind::cpu, DetailPanelKind::memory}) {
            sample(0);
            auto window = flyoutOn(pageKind);
            for (int round = 1; round <= kindCount; ++round) {
                SCOPED_TRACE(round);
                const QVariantList rows = sample(round);
                state.publish();
                QQuickItem* page = window->rootView();
                ASSERT_TRUE(waitUntil([&] {
                    for (const QVariant& row : rows)
                        if (!findItem(page, ("processRow_" + row.toMap().value("id").toString()).toUtf8().constData()))
                            return false;
                    return true;
                }));
                // Drawn as a frame would draw it: every pending layout done.
                window->view()->grabWindow();
                for (const QVariant& entry : rows) {
                    const QString id = entry.toMap().value("id").toString();
                    SCOPED_TRACE(id.toStdString());
                    QQuickItem* row = findItem(page, ("processRow_" + id).toUtf8().constData());
                    QQuickItem* name = findItem(row, "processName");
                    QQuickItem* detail = findItem(row, "subDetail");
                    QQuickItem* value = findItem(row, "processValue");
                    ASSERT_TRUE(shown(name) && shown(detail) && shown(value));
                    const QRectF rowArea = drawn(row);
                    for (const char* badgeName : {"efficiencyBadge", "guardianBadge"}) {
                        QQuickItem* badge = findItem(row, badgeName);
                        if (!shown(badge))
                            continue;
                        SCOPED_TRACE(badgeName);
                        const QRectF badgeArea = drawn(badge);
                        EXPECT_FALSE(badgeArea.intersects(drawnText(detail))) << textOf(detail).toStdString();
                        EXPECT_FALSE(badgeArea.intersects(drawnText(name))) << textOf(name).toStdString();
                        EXPECT_FALSE(badgeArea.intersects(drawn(value)));
                        EXPECT_TRUE(rowArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(badgeArea));
                        EXPECT_GE(badge->width(), badge->implicitWidth() - 0.5) << "whole";
                        // A badge takes its own line before it cuts the figures beside it.
                        if (std::abs(badgeArea.center().y() - drawn(detail).center().y()) < 4)
                            EXPECT_FALSE(detail->property("truncated").toBool()) << textOf(detail).toStdString();
                    }
                }
            }
        }
    }
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings(checker);
}

// The session bus is chosen when it is first used, so the application's revealer is made on
// a private bus here, before anything else, where a file manager of the test's own answers
// (CTest runs each test in a process of its own).
TEST(ProcessRevealTest, TheInspectorRevealsTheExecutableInTheFileManager)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const QString serviceName = QStringLiteral("process-reveal-file-manager");
    FakeFileManager fileManager;
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    const QDBusReply<QString> owner = QDBusConnection::sessionBus().interface()->serviceOwner(
        QStringLiteral("org.freedesktop.FileManager1"));
    if (owner.value() != service.baseService()) {
        QDBusConnection::disconnectFromBus(serviceName);
        GTEST_SKIP() << "an earlier test of this program opened the session bus; CTest runs this one alone";
    }

    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    FakeDetailPageState state;
    fill(state);
    state.topProcesses.append(process(4102, "helper", 3, 8 << 20, QStringLiteral("/opt/Zelvix Tools")));
    QmlLoadChecker checker;
    {
        auto window = flyout(DetailPanelKind::cpu, state);
        QQuickItem* row = findItem(window->rootView(), "processRow_4102");
        ASSERT_TRUE(row);
        click(findItem(row, "inspectButton"));
        QQuickWindow* inspector = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (inspector = shownWindow(QStringLiteral("processInspectorWindow"))) != nullptr; }));
        click(findItem(inspector->contentItem(), "revealPathButton"));

        ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
        EXPECT_EQ(fileManager.shown,
                  QList<QStringList>{{QStringLiteral("file:///opt/Zelvix%20Tools/helper")}});
        // The answer is in before the bus goes; a lost one would make the revealer open the
        // folder instead.
        const auto* revealer = dynamic_cast<const QObject*>(&platform::FileRevealer::system());
        ASSERT_TRUE(revealer);
        EXPECT_TRUE(PrivateBus::answersArrived(*revealer));
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    QDBusConnection::disconnectFromBus(serviceName);
}

} // namespace


// A sample of the figures (the processor page's load, chart and cores; the memory page's
// amounts, history and donut) is drawn in one frame: nothing on either page moves in the
// frame's polish, which would ask for a second frame drawn with nothing changed.
TEST_F(ProcessPagesScreenTest, ASampleOfTheFiguresIsDrawnInOneFrame)
{
    using namespace std::chrono_literals;
    for (DetailPanelKind kind : {DetailPanelKind::cpu, DetailPanelKind::memory}) {
        SCOPED_TRACE(DetailPanelKinds::rawValue(kind).toStdString());
        fill(state);
        auto window = flyoutOn(kind);
        FrameCounter counter(window->view());
        ASSERT_TRUE(counter.waitUntilQuietFor(2s, 60s));

        // Shares that change their width: 10 % to 7 %, 90 % to 100 %, 70 % to 12 %.
        state.cpu = cpuSample(0.57, 0.41, 0.16, 0.43, {0.07, 1.0, 0.12, 0.2});
        // The usage caption stays, one digit for another.
        state.memory = memorySample(5ULL << 30, 2ULL << 30);
        state.cpuHistory << 0.57;
        state.memoryHistory << 0.44;
        const int before = counter.frames();
        state.publish();
        EXPECT_TRUE(test::waitUntil([&] { return counter.frames() > before; }, 60s)) << "drew nothing";
        EXPECT_TRUE(counter.waitUntilQuietFor(2s, 60s));
        EXPECT_EQ(counter.frames() - before, 1);
    }
}

// A flyout shorter than its page opens on the figures, the table below them (as on a screen's
// 840 points). A sample of the rows is kept there: no row is made and no frame drawn for it.
// Scrolled into view, the table shows the newest sample in the frame that brings it in.
TEST_F(ProcessPagesScreenTest, ATableBelowTheViewShowsTheNewestSampleAsItScrollsIn)
{
    using namespace std::chrono_literals;
    for (DetailPanelKind kind : {DetailPanelKind::cpu, DetailPanelKind::memory}) {
        SCOPED_TRACE(DetailPanelKinds::rawValue(kind).toStdString());
        fill(state);
        auto window = flyoutOn(kind, 600);
        QQuickItem* scroller = findItem(window->rootView(), "detailScroller");
        ASSERT_TRUE(scroller);
        ASSERT_EQ(scroller->property("contentY").toReal(), 0.0);
        FrameCounter counter(window->view());
        ASSERT_TRUE(counter.waitUntilQuietFor(2s, 60s));

        state.topProcesses.append(process(4010, "newcomer", 50, 3ULL << 30));
        const int before = counter.frames();
        state.publish();
        EXPECT_TRUE(counter.waitUntilQuietFor(2s, 60s));
        EXPECT_EQ(counter.frames() - before, 0);
        EXPECT_FALSE(findItem(window->rootView(), "processRow_4010"));

        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        EXPECT_TRUE(shown(findItem(window->rootView(), "processRow_4010"))) << "before the frame is drawn";
        EXPECT_TRUE(test::waitUntil([&] { return counter.frames() > before; }, 60s));
    }
}

// Scrolled to its end to read the table, the page stays where it is when a sample brings fewer
// rows: the table's card keeps its height while it is in view. Had the page got shorter, the
// scroll area would move all of it up to keep its end in view, and every pixel of the flyout
// would be drawn again. Another search fits the card to its rows again.
TEST_F(ProcessPagesScreenTest, ATableInViewKeepsItsHeightWhenASampleBringsFewerRows)
{
    const struct
    {
        DetailPanelKind kind;
        const char* list;
    } pages[] = {{DetailPanelKind::cpu, "cpuProcessList"}, {DetailPanelKind::memory, "memoryProcessList"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.list);
        fill(state);
        state.topProcesses.append(process(4010, "newcomer", 50, 3ULL << 30));
        state.topProcesses.append(process(4011, "builder", 20, 512ULL << 20));
        auto window = flyoutOn(page.kind, 600);
        QQuickItem* scroller = findItem(window->rootView(), "detailScroller");
        QQuickItem* loader = findItem(window->rootView(), page.list);
        ASSERT_TRUE(scroller && loader);
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        QmlLoadChecker::settle(300);
        ASSERT_TRUE(shown(findItem(window->rootView(), "processRow_4011")));
        const qreal end = scroller->property("contentY").toReal();
        const qreal tall = scroller->property("contentHeight").toReal();

        state.topProcesses = state.topProcesses.mid(0, 3);
        state.publish();
        QmlLoadChecker::settle(300);
        EXPECT_FALSE(findItem(window->rootView(), "processRow_4011"));
        EXPECT_EQ(scroller->property("contentY").toReal(), end);
        EXPECT_EQ(scroller->property("contentHeight").toReal(), tall);

        auto* list = loader->property("item").value<QObject*>();
        ASSERT_TRUE(list);
        auto* model = list->property("model").value<QObject*>();
        ASSERT_TRUE(model);
        model->setProperty("filterQuery", QStringLiteral("firefox"));
        QmlLoadChecker::settle(300);
        EXPECT_LT(scroller->property("contentHeight").toReal(), tall) << "the card fits its one row";
    }
}

// Scrolled down to the table, the chart at the page's top lies outside the view: a new sample
// of the history is kept (by the processor page's model, or by the chart), not painted for
// nobody, and painted once the chart is back in view.
TEST_F(ProcessPagesScreenTest, AChartOutOfViewIsPaintedWhenItComesBack)
{
    using namespace std::chrono_literals;
    const struct
    {
        DetailPanelKind kind;
        const char* chart;
        QVariantList DashboardStateStandIn::*history;
    } pages[] = {{DetailPanelKind::cpu, "cpuChart", &DashboardStateStandIn::cpuHistory},
                 {DetailPanelKind::memory, "memoryChart", &DashboardStateStandIn::memoryHistory}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.chart);
        fill(state);
        auto window = flyoutOn(page.kind, 600);
        QQuickItem* scroller = findItem(window->rootView(), "detailScroller");
        QQuickItem* chart = findItem(window->rootView(), page.chart);
        ASSERT_TRUE(scroller && chart);
        FrameCounter counter(window->view());
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        ASSERT_TRUE(counter.waitUntilQuietFor(2s, 60s));
        QSignalSpy painted(chart, SIGNAL(painted()));

        const QVariant drawn = chart->property("points");
        (state.*page.history) << 0.93;
        state.publish();
        QmlLoadChecker::settle(300);
        EXPECT_EQ(painted.count(), 0);

        scroller->setProperty("contentY", 0);
        EXPECT_TRUE(test::waitUntil([&] { return painted.count() > 0; }, 60s));
        EXPECT_TRUE(counter.waitUntilQuietFor(2s, 60s));
        EXPECT_EQ(painted.count(), 1);
        EXPECT_NE(chart->property("points"), drawn) << "the chart shows the newest sample";
    }
}

// A sample that sets the rows in another order is repainted in its first frame, each moved row
// as one rectangle (as the union of its parts' boxes, hundreds of small rectangles, the region
// cost more to work out and paint through than the rows themselves). Qt 6.4's software loop
// draws one more frame after a frame whose polish moved an item (the rows' layouts); that frame
// finds nothing changed and repaints nothing, so no row is drawn twice. The pointer rests on a
// row meanwhile, as a user's does who reads the table. Qt finds which row lies under a resting
// pointer as it draws the next sample: that row and the one that moved away change their look
// at once, in the frame that draws the sample, where a fade would repaint them for the next
// tenths of a second.
TEST_F(ProcessPagesScreenTest, ANewOrderOfTheRowsIsRepaintedInItsFirstFrameOnly)
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 8; ++i)
        state.topProcesses.append(process(4100 + i, "worker", 20 - i, std::uint64_t(64 + i) << 20));
    auto window = flyoutOn(DetailPanelKind::cpu);
    ASSERT_EQ(window->view()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    const auto row = [&](int pid) { return findItem(window->rootView(), QStringLiteral("processRow_") + QString::number(pid)); };
    const auto pointOn = [](QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    QQuickItem* rested = row(4103);
    ASSERT_TRUE(rested);
    QTest::mouseMove(window->view(), pointOn(rested));
    ASSERT_TRUE(test::waitUntil([&] { return rested->property("isHovered").toBool(); }, 60s));
    FrameCounter counter(window->view());
    ASSERT_TRUE(counter.waitUntilQuietFor(2s, 60s));
    // The rectangles each frame drawn for `change` repaints.
    const auto repaintedFor = [&](const std::function<void()>& change) {
        RepaintLog log;
        const int before = counter.frames();
        change();
        EXPECT_TRUE(test::waitUntil([&] { return counter.frames() > before; }, 60s)) << "drew nothing";
        EXPECT_TRUE(counter.waitUntilQuietFor(2s, 60s));
        return log.rectangles();
    };
    const auto repaintedInTheFirstFrameOnly = [](const QList<int>& frames) {
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_GT(frames.first(), 0);
        for (qsizetype frame = 1; frame < frames.size(); ++frame)
            EXPECT_EQ(frames.at(frame), 0) << "frame " << frame + 1 << " of " << frames.size();
    };

    // The quietest worker becomes the busiest: every row above it moves down one place.
    state.topProcesses.last() = process(4107, "worker", 99, 71ULL << 20);
    const QList<int> reordered = repaintedFor([&] { state.publish(); });
    repaintedInTheFirstFrameOnly(reordered);
    // At most one rectangle for each of the eleven rows, and a few for the figures beside them.
    EXPECT_LE(reordered.value(0), 16);

    // The next sample, of the figures only.
    state.cpu = cpuSample(0.57, 0.41, 0.16, 0.43, {0.07, 1.0, 0.12, 0.2});
    repaintedInTheFirstFrameOnly(repaintedFor([&] { state.publish(); }));
    EXPECT_FALSE(rested->property("isHovered").toBool()) << "the row under the pointer moved away";
    EXPECT_TRUE(row(4102)->property("isHovered").toBool());

    // The pointer moving onto another row (its look then fades in: `PointerMotionTest`).
    QTest::mouseMove(window->view(), pointOn(row(4101)));
    EXPECT_TRUE(test::waitUntil([&] { return row(4101)->property("isHovered").toBool(); }, 60s));
    EXPECT_FALSE(row(4102)->property("isHovered").toBool());
}
