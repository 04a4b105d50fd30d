/*
 * Drives the benchmark screen and the system report card through QML harnesses, with their models
 * built on functions the tests supply, so no disk is measured and no report is gathered. Both
 * tests load a harness with its model as a property, click items found by name, and check texts,
 * colours and visibility. The background work is held by the test, on a semaphore for the
 * benchmark and on a promise for the report, which lets the screen be examined halfway. After the
 * work moves on, the tests wait for the model first and then call settle() before they read the
 * items.
 */
#include "care/DiskBenchmarkError.h"
#include "DiskBenchmarkScreenModel.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "SystemReportModalModel.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"
#include "fake/FakeFileRevealer.h"

#include <QColor>
#include <QPromise>
#include <QQuickItem>
#include <QSemaphore>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

class BenchmarkReportScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { registerQmlTypes(); }

    // Returns void because a fatal gtest assertion needs that; a failed load prints the collected
    // QML warnings.
    void load(QmlLoadChecker& checker, const char* harness, const char* name, QObject* model)
    {
        ASSERT_TRUE(checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_BENCHMARK_REPORT_QML "/") + QLatin1String(harness))
                .toString(),
            {{QLatin1String(name), QVariant::fromValue(model)}}))
            << checker.warnings().join('\n').toStdString();
    }
    // Looks up `name` inside `within`, because the cards reuse inner names: "speedValue" exists in
    // both writeCard and readCard. An item that is not found gives "(missing)", so the comparison
    // fails with a readable value instead of a null dereference.
    static QString text(const QmlLoadChecker& checker, const char* within, const char* name = nullptr)
    {
        QQuickItem* item = findItem(checker.root(), QString::fromLatin1(within));
        if (item && name)
            item = findItem(item, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("(missing)");
    }
    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }
};

DiskBenchmarkResult finishedRun()
{
    DiskBenchmarkResult result;
    result.writeSpeedMBs = 2000;
    result.readSpeedMBs = 2600;
    result.randomWriteIOPS = 812.4;
    result.randomWriteMBs = 3.17;
    result.randomReadIOPS = 5120;
    result.randomReadMBs = 20;
    result.smartStatus = SmartStatus::reported(QStringLiteral("Failing"));
    result.testFileSizeMB = 128;
    result.durationSeconds = 12.3456;
    result.diskName = QStringLiteral("system");
    result.diskKind = QStringLiteral("NVMe SSD");
    return result;
}

TEST_F(BenchmarkReportScreenTest, BenchmarkFromFirstLookToAFinishedRun)
{
    const InLanguage polish(AppLanguage::polish);
    QSemaphore release;
    // Shared with the run's thread without a lock. The test changes it only while the run is
    // blocked on `release` or while no run is going, and the semaphore orders that write before
    // the run reads it.
    std::optional<DiskBenchmarkResult> outcome;
    DiskBenchmarkScreenModel model([&](int, bool, const DiskBenchmarkService::Progress& progress) {
        progress(0.3, QStringLiteral("Zapis sekwencyjny na nośnik (5/32)..."));
        release.acquire();
        if (!outcome)
            throw DiskBenchmarkError(DiskBenchmarkError::Code::cannotCreateFile);
        return *outcome;
    });
    QmlLoadChecker checker;
    load(checker, "DiskBenchmarkHarness.qml", "benchmarkModel", &model);
    QQuickItem* root = checker.root();

    // First look: the defaults.
    EXPECT_EQ(text(checker, "smartBadgeText"), QStringLiteral("S.M.A.R.T. OK"));
    EXPECT_EQ(findItem(root, "smartBadge")->property("tint").value<QColor>(), Tints::color(Tint::green));
    EXPECT_EQ(text(checker, "writeCard", "speedValue"), QStringLiteral("--"));
    EXPECT_EQ(findItem(findItem(root, "writeCard"), "speedBar")->width(), 0);
    EXPECT_TRUE(shown(findItem(root, "random4KGaugesRow")));
    EXPECT_EQ(text(checker, "randomWriteCard", "iopsDetail"), QStringLiteral("Bloki 4 KB"));
    EXPECT_FALSE(shown(findItem(root, "progressSection")));
    EXPECT_FALSE(shown(findItem(root, "resultSummaryCard")));
    EXPECT_FALSE(shown(findItem(root, "errorText")));

    // The toggle hides the random cards; a chip chooses the sample.
    click(findItem(root, "randomToggle"));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(findItem(root, "random4KGaugesRow")));
    click(findItem(root, "randomToggle"));
    click(findItem(root, "sizeChip512"));
    QmlLoadChecker::settle();
    EXPECT_EQ(model.selectedSizeMB(), 512);

    click(findItem(root, "startButton"));
    // The run reports 0.3 and then blocks, so passing 0.2 proves that the report has reached the
    // model while the run cannot yet end.
    ASSERT_TRUE(waitUntil([&] { return model.progress() > 0.2; }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findItem(root, "progressSection")));
    EXPECT_EQ(text(checker, "statusText"), QString::fromUtf8("Zapis sekwencyjny na nośnik (5/32)..."));
    EXPECT_EQ(text(checker, "startButtonTitle"), t("diskBenchmarkRunningButton"_key));
    click(findItem(root, "sizeChip64"));
    EXPECT_EQ(model.selectedSizeMB(), 512) << "chips rest while a run goes on";

    outcome = finishedRun();
    release.release();
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(findItem(root, "progressSection")));
    EXPECT_EQ(text(checker, "readCard", "speedValue"), QStringLiteral("2600"));
    QQuickItem* writeBar = findItem(findItem(root, "writeCard"), "speedBar");
    // The bar's parent is the full track, and 2000 MB/s is expected to fill half of it. The
    // tolerance of half a pixel absorbs layout rounding.
    EXPECT_NEAR(writeBar->width(), writeBar->parentItem()->width() / 2, 0.5);
    EXPECT_EQ(text(checker, "randomWriteCard", "iopsValue"), QStringLiteral("812"));
    EXPECT_EQ(text(checker, "randomWriteCard", "iopsDetail"), QStringLiteral("3.2 MB/s"));
    EXPECT_EQ(text(checker, "ratingText"), QString::fromUtf8("Wysokowydajny dysk"));
    EXPECT_EQ(text(checker, "detailText"),
              QString::fromUtf8("Nośnik: system (NVMe SSD) | Czas: 12.35s | Próbka: 128 MB"));
    EXPECT_EQ(text(checker, "smartBadgeText"), QStringLiteral("Failing"));
    EXPECT_EQ(findItem(root, "smartBadge")->property("tint").value<QColor>(), Tints::color(Tint::red));

    // A failed run keeps the cards and adds the red line.
    outcome.reset();
    click(findItem(root, "startButton"));
    // With `outcome` empty the run throws cannotCreateFile. Releasing straight after the click is
    // fine even if the run has not reached acquire() yet, because the semaphore keeps the permit;
    // each run uses up exactly one.
    release.release();
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findItem(root, "errorText")));
    EXPECT_EQ(text(checker, "errorText"), t("diskBenchmarkErrorCannotCreate"_key));
    EXPECT_TRUE(shown(findItem(root, "resultSummaryCard")));
    EXPECT_EQ(text(checker, "readCard", "speedValue"), QStringLiteral("2600"));
    expectNoWarnings(checker);
}

TEST_F(BenchmarkReportScreenTest, ReportCardLoadsThenShowsTheMarkdownAsWritten)
{
    // The test keeps the sending end, so the model stays in its loading state until the result is
    // added and the promise finished further down.
    auto promise = std::make_shared<QPromise<QString>>();
    platform::FakeFileRevealer revealer;
    SystemReportModalModel::Services services;
    services.generate = [&] {
        promise->start();
        return promise->future();
    };
    services.save = [](const QString&) { return QUrl(); };
    QString clipboard;
    services.copy = [&](const QString& text) { clipboard = text; };
    services.revealer = &revealer;
    // Drops whatever the model defers, so no delayed call can change the status message before it
    // is checked after the copy.
    services.scheduler = [](auto, auto, auto) {};
    SystemReportModalModel model(services);

    QmlLoadChecker checker;
    load(checker, "SystemReportHarness.qml", "reportModel", &model);
    QQuickItem* root = checker.root();
    EXPECT_TRUE(shown(findItem(root, "loadingView")));
    EXPECT_FALSE(shown(findItem(root, "reportScroll")));
    EXPECT_FALSE(findItem(root, "copyButton")->isEnabled());
    EXPECT_FALSE(findItem(root, "saveButton")->isEnabled());

    const QString report =
        QString::fromUtf8("# 📋 Raport\n**Komputer:** <b>host</b>\n  - `snap` (Time Machine)");
    promise->addResult(report);
    promise->finish();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(findItem(root, "loadingView")));
    EXPECT_TRUE(shown(findItem(root, "reportScroll")));
    EXPECT_EQ(text(checker, "reportContent"), report) << "plain text, marks and tags as written";
    click(findItem(root, "copyButton"));
    QmlLoadChecker::settle();
    EXPECT_EQ(clipboard, report);
    EXPECT_TRUE(shown(findItem(root, "statusMessage")));
    QQuickItem* closeButton = findItem(root, "closeButton");
    // Inside the card, however long the subtitle.
    QQuickItem* card = findItem(root, "reportCard");
    // Maps the button's right edge into the card's coordinates; an x beyond the card's width would
    // mean the button is pushed outside.
    EXPECT_LE(closeButton->mapToItem(card, QPointF(closeButton->width(), 0)).x(), card->width());
    click(closeButton);
    QmlLoadChecker::settle();
    EXPECT_EQ(root->property("closeCount").toInt(), 1);
    expectNoWarnings(checker);
}

} // namespace
