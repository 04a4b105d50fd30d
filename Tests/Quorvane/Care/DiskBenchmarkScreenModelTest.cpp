/*
 * Checks the disk benchmark screen in two layers. The presenter functions turn a result into a
 * rating, speeds, bars, a detail line and a S.M.A.R.T. badge, in the language set for the scope;
 * the screen model starts a run, passes on its progress and keeps its result or error. For the
 * model, a runner held on a semaphore takes the place of the real benchmark: it reports two steps
 * and blocks until the test hands it an outcome, so the running state can be examined at leisure.
 * The tests wait for the model's changes instead of expecting them at once.
 */
#include "DiskBenchmarkScreenModel.h"
#include "care/DiskBenchmarkError.h"
#include "DiskBenchmarkPresenter.h"
#include "care/DiskBenchmarkService.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "texts/Text.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Everything but the speeds is fixed, so the detail line can be compared word for word. The random
// figures stay unset, which the cases for the random cards rely on.
DiskBenchmarkResult resultWith(double write, double read)
{
    DiskBenchmarkResult result;
    result.writeSpeedMBs = write;
    result.readSpeedMBs = read;
    result.smartStatus = SmartStatus::verified();
    result.testFileSizeMB = 256;
    result.durationSeconds = 12.3456;
    result.diskName = QStringLiteral("system");
    result.diskKind = QStringLiteral("NVMe SSD");
    return result;
}

// The limits 2500, 1200 and 500 belong to the class above them. The uneven pairs average just
// under a limit and land one class lower: 3000 and 1999.98 give 2499.99, 1000 and 1399.9 give
// 1199.95, 499.9 and 500 give 499.95.
TEST(DiskBenchmarkPresenterTest, RatingsAtTheirBoundaries)
{
    const InLanguage polish(AppLanguage::polish);
    const struct
    {
        double write, read;
        const char* rating;
    } cases[] = {
        {2500, 2500, "Ultraszybki dysk"},
        {3000, 1999.98, "Wysokowydajny dysk"},
        {1200, 1200, "Wysokowydajny dysk"},
        {1000, 1399.9, "Wydajny dysk SSD"},
        {500, 500, "Wydajny dysk SSD"},
        {499.9, 500, "Standardowa pamięć masowa"},
        {0, 0, "Standardowa pamięć masowa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskBenchmarkPresenter::rating(resultWith(c.write, c.read)), QString::fromUtf8(c.rating))
            << c.write << "/" << c.read;
}

TEST(DiskBenchmarkPresenterTest, OnThisMachinesDiskTheTextsNameOnlyWhatItReports)
{
    // This machine's start-up disk as the benchmark reads it.
    const DiskHardwareInfo disk = DiskBenchmarkService::checkDiskHardwareInfo();
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        const InLanguage shown(language);
        DiskBenchmarkResult result = resultWith(2600, 2600);
        result.diskName = disk.diskName;
        result.diskKind = disk.diskKind;
        result.fileSystem = disk.fileSystem;
        const QString shownName = DiskBenchmarkPresenter::diskNameText(disk.diskName, disk.diskKind);
        EXPECT_TRUE(DiskBenchmarkPresenter::detailLine(result).contains(shownName));
        // A rating judges the speed; it names no bus the disk did not report.
        for (double speed : {2600.0, 1300.0, 600.0, 100.0}) {
            // The four speeds fall one into each rating class, so all the rating texts are
            // searched.
            const QString rating = DiskBenchmarkPresenter::rating(resultWith(speed, speed));
            for (const char* transport : {"NVMe", "PCIe", "SATA", "virtio", "USB"})
                if (!shownName.contains(QLatin1String(transport)))
                    EXPECT_FALSE(rating.contains(QLatin1String(transport))) << rating.toStdString();
        }
        EXPECT_FALSE(t("diskBenchmarkSubtitle"_key).contains(QLatin1String("NVMe")));
    }
}

TEST(DiskBenchmarkPresenterTest, FiguresBarsAndTheDetailLine)
{
    const InLanguage polish(AppLanguage::polish);
    using namespace DiskBenchmarkPresenter;
    // Exactly 0 shows as dashes, like a missing figure, while a slow but measured 0.4 gives "0".
    EXPECT_EQ(speedText(0), QStringLiteral("--"));
    EXPECT_EQ(speedText(1234.5), QStringLiteral("1234"));
    EXPECT_EQ(speedText(0.4), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(barFraction(2000), 0.5);
    EXPECT_DOUBLE_EQ(barFraction(4000), 1.0);
    EXPECT_DOUBLE_EQ(barFraction(7000), 1.0);
    EXPECT_DOUBLE_EQ(barFraction(0), 0.0);
    EXPECT_EQ(iopsText(std::nullopt), QStringLiteral("--"));
    EXPECT_EQ(iopsText(8123.6), QStringLiteral("8124"));
    EXPECT_EQ(iopsDetail(31.74), QStringLiteral("31.7 MB/s"));
    EXPECT_EQ(iopsDetail(0.0), QStringLiteral("Bloki 4 KB"));
    EXPECT_EQ(iopsDetail(std::nullopt), QStringLiteral("Bloki 4 KB"));

    DiskBenchmarkResult result = resultWith(900, 1100);
    EXPECT_EQ(detailLine(result),
              QString::fromUtf8("Nośnik: system (NVMe SSD) | Czas: 12.35s | Próbka: 256 MB"));
    // The same result loses one part after the other: a missing name is replaced by a word, a
    // missing kind drops its brackets too. It is used again in this state for the English line
    // below.
    result.diskName = std::nullopt;
    EXPECT_EQ(detailLine(result), QString::fromUtf8("Nośnik: nieznany (NVMe SSD) | Czas: 12.35s | Próbka: 256 MB"));
    result.diskKind = std::nullopt;
    EXPECT_EQ(detailLine(result), QString::fromUtf8("Nośnik: nieznany | Czas: 12.35s | Próbka: 256 MB"));

    const struct
    {
        std::optional<SmartStatus> status;
        const char* text;
        DiskBenchmark::BadgeTone color;
        Tint tint;
    } badges[] = {
        {std::nullopt, "S.M.A.R.T. OK", DiskBenchmark::BadgeTone::Green, Tint::green},
        {SmartStatus::verified(), "Verified (Dysk sprawny)", DiskBenchmark::BadgeTone::Green, Tint::green},
        {SmartStatus::noData(), "Brak danych S.M.A.R.T.", DiskBenchmark::BadgeTone::Gray, Tint::gray},
        {SmartStatus::reported(QStringLiteral("Failing")), "Failing", DiskBenchmark::BadgeTone::Red, Tint::red},
        // A verdict that happens to read as one of the screen's own sentences stays the tool's.
        {SmartStatus::reported(QStringLiteral("Brak danych S.M.A.R.T.")), "Brak danych S.M.A.R.T.",
         DiskBenchmark::BadgeTone::Red, Tint::red},
    };
    for (const auto& c : badges) {
        std::optional<DiskBenchmarkResult> shown;
        // A row without a status stands for no result at all, not for a result lacking its status.
        if (c.status) {
            shown = resultWith(1, 1);
            shown->smartStatus = *c.status;
        }
        EXPECT_EQ(badgeText(shown), QString::fromUtf8(c.text));
        EXPECT_EQ(badgeTone(shown), c.color) << c.text;
        EXPECT_STREQ(Tints::name(badgeTint(badgeTone(shown))), Tints::name(c.tint)) << c.text;
    }

    // The disk's own fixed words follow the screen's language; the tool's verdict stays its own.
    {
        const InLanguage english(AppLanguage::english);
        std::optional<DiskBenchmarkResult> shown = resultWith(1, 1);
        shown->smartStatus = SmartStatus::verified();
        EXPECT_EQ(badgeText(shown), QStringLiteral("Verified (drive healthy)"));
        shown->smartStatus = SmartStatus::noData();
        EXPECT_EQ(badgeText(shown), QStringLiteral("No S.M.A.R.T. data"));
        shown->smartStatus = SmartStatus::reported(QStringLiteral("Failing"));
        EXPECT_EQ(badgeText(shown), QStringLiteral("Failing"));
        EXPECT_EQ(detailLine(result), QStringLiteral("Drive: unknown | Time: 12.35s | Sample: 256 MB"));
    }

    // The random cards follow the toggle, unless the result on screen holds random figures.
    DiskBenchmarkResult withRandom = resultWith(1, 1);
    // One random figure is enough to bring up the cards with the toggle off.
    withRandom.randomWriteIOPS = 100;
    EXPECT_TRUE(showsRandomCards(true, std::nullopt));
    EXPECT_FALSE(showsRandomCards(false, std::nullopt));
    EXPECT_FALSE(showsRandomCards(false, resultWith(1, 1)));
    EXPECT_TRUE(showsRandomCards(false, withRandom));
}

/// A run that reports two steps, then waits for the test to let it end with `outcome`.
class HeldRun
{
public:
    // The returned function keeps a pointer to this object, so a HeldRun has to outlive the model
    // that uses it; the tests declare it before the model, which is then destroyed first.
    DiskBenchmarkScreenModel::Runner runner()
    {
        return [this](int sizeMB, bool random, const DiskBenchmarkService::Progress& progress) {
            // Noted before the first progress call, so the values are in place once a test has
            // seen a step arrive.
            askedSize = sizeMB;
            askedRandom = random;
            progress(0.05, QStringLiteral("first"));
            progress(0.5, QStringLiteral("second"));
            m_release.acquire();
            if (!outcome)
                throw DiskBenchmarkError(DiskBenchmarkError::Code::shortRead);
            return *outcome;
        };
    }
    void finish(std::optional<DiskBenchmarkResult> result)
    {
        // The outcome is written before the release and read after the acquire, so it needs no
        // lock of its own. One release lets one run end, and it may come before the run reaches
        // its wait, since the semaphore keeps the count.
        outcome = std::move(result);
        m_release.release();
    }

    std::atomic<int> askedSize{0};
    std::atomic<bool> askedRandom{false};
    std::optional<DiskBenchmarkResult> outcome;

private:
    QSemaphore m_release;
};

TEST(DiskBenchmarkScreenModelTest, ARunShowsItsProgressInOrderThenItsResult)
{
    const InLanguage polish(AppLanguage::polish);
    HeldRun run;
    DiskBenchmarkScreenModel model(run.runner());
    EXPECT_EQ(model.statusText(), QStringLiteral("Gotowy do wykonania testu dysku SSD"));
    EXPECT_EQ(model.selectedSizeMB(), 128);
    EXPECT_TRUE(model.includeRandom4K());
    EXPECT_TRUE(model.showsRandomCards());
    EXPECT_EQ(model.speedCards().first().valueText, QStringLiteral("--"));

    QStringList seen;
    QObject::connect(&model, &DiskBenchmarkScreenModel::progressChanged,
                     [&] { seen.append(model.statusText()); });
    model.setSelectedSizeMB(64);
    model.startBenchmark();
    EXPECT_TRUE(model.isRunning());
    // The start text, "first" and "second" make three. By then the run has made its last report
    // and can only wait, so the model stays running during the checks below.
    ASSERT_TRUE(waitUntil([&] { return seen.size() >= 3; }));
    EXPECT_EQ(run.askedSize, 64);
    EXPECT_TRUE(run.askedRandom);
    // While it runs, the controls do not react.
    model.setSelectedSizeMB(512);
    model.setIncludeRandom4K(false);
    model.startBenchmark();
    EXPECT_EQ(model.selectedSizeMB(), 64);
    EXPECT_TRUE(model.includeRandom4K());
    EXPECT_DOUBLE_EQ(model.progress(), 0.5);

    run.finish(resultWith(3000, 2600));
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));
    // The list is exact, so it also shows that the second startBenchmark() above began nothing:
    // another run would have added its own start text.
    EXPECT_EQ(seen, (QStringList{QString::fromUtf8("Inicjalizacja środowiska testowego..."), "first",
                                 "second", "Test ukończony pomyślnie"}));
    EXPECT_EQ(model.ratingText(), QStringLiteral("Ultraszybki dysk"));
    EXPECT_EQ(model.speedCards().first().valueText, QStringLiteral("3000"));
    EXPECT_EQ(model.errorMessage(), QString());
}

TEST(DiskBenchmarkScreenModelTest, AFailedRunKeepsTheEarlierResultAndTheNextStartClearsItsError)
{
    const InLanguage polish(AppLanguage::polish);
    HeldRun first;
    DiskBenchmarkScreenModel model(first.runner());
    model.startBenchmark();
    first.finish(resultWith(800, 900));
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));

    // The same screen again, now with a run that fails.
    model.startBenchmark();
    first.finish(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));
    EXPECT_EQ(model.errorMessage(), QString::fromUtf8("Błąd odczytu bloku danych"));
    ASSERT_TRUE(model.hasResult());
    // The rating still belongs to the 800/900 run, and the status stays at the last step reported
    // because a failure sets no text of its own.
    EXPECT_EQ(model.ratingText(), QStringLiteral("Wydajny dysk SSD"));
    EXPECT_EQ(model.statusText(), QStringLiteral("second"));

    model.startBenchmark();
    // The error is gone as soon as the start returns, before the new run has an outcome.
    EXPECT_EQ(model.errorMessage(), QString());
    // Lets the third run end, so none is left waiting when the model and the HeldRun are
    // destroyed.
    first.finish(resultWith(100, 100));
    ASSERT_TRUE(waitUntil([&] { return !model.isRunning(); }));
}

} // namespace
