/*
 * Checks the presenters that turn samples into the texts, symbols, tints and fractions shown on
 * the status card, the hero summary and the dashboard. The presenter calls are static, so each
 * test passes plain values and compares the result. Most cases sit on either side of a limit, to
 * fix which side the limit itself belongs to. The interface language is shared state in Settings:
 * the tests expect English unless they switch it through InLanguage, while the hero summary takes
 * its language code as an argument.
 */
#include "window/DashboardPresenter.h"
#include "HeroSummaryPresenter.h"
#include "preferences/Settings.h"
#include "StatusCardPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// Runs the body with the interface language set, then restores English.
class InLanguage
{
public:
    // The setting is shared by the tests in this process, so a language left behind would break
    // later ones that expect English. Restoring in the destructor also covers a test that returns
    // early on a failed ASSERT.
    explicit InLanguage(AppLanguage language) { Settings::shared().setLanguage(language); }
    ~InLanguage() { Settings::shared().setLanguage(AppLanguage::english); }
};

// Without the last argument the battery has an empty condition, which the advice test relies on.
BatteryHealth health(const QString& word, int cycles, int design, const QString& condition = {})
{
    BatteryHealth h;
    h.health = word;
    h.cycleCount = cycles;
    h.designCycleCount = design;
    h.condition = condition;
    return h;
}

} // namespace

TEST(StatusCardPresenterTest, UptimeTextFormsAndRestartSuggestion)
{
    struct Case
    {
        std::optional<double> seconds;
        std::optional<const char*> text;
        Tint tint;
    };
    // Parts are cut off, not rounded: 3599.99 s is still 59 min. From 86400 s the text changes to
    // days and hours and drops the minutes, so 90061 s (one day, one hour, 61 s) reads 1d 1h. The
    // restart hint and the orange tint start just above ten days: 864000 has neither, 864000.5 has
    // both. 1000000 s is 11 days and 49600 s, which is 13 full hours.
    const Case cases[] = {
        {std::nullopt, std::nullopt, Tint::secondary},
        {0, "Uptime: 0h 0min", Tint::secondary},
        {3599, "Uptime: 0h 59min", Tint::secondary},
        {3599.99, "Uptime: 0h 59min", Tint::secondary},
        {86399, "Uptime: 23h 59min", Tint::secondary},
        {86400, "Uptime: 1d 0h", Tint::secondary},
        {90061, "Uptime: 1d 1h", Tint::secondary},
        {864000, "Uptime: 10d 0h", Tint::secondary},
        {864000.5, "Uptime: 10d 0h · Been a while — a restart may help", Tint::orange},
        {864001, "Uptime: 10d 0h · Been a while — a restart may help", Tint::orange},
        {1000000, "Uptime: 11d 13h · Been a while — a restart may help", Tint::orange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds ? std::to_string(*c.seconds) : std::string("absent"));
        const std::optional<QString> text = StatusCardPresenter::uptimeText(c.seconds);
        // This has to be an ASSERT: it ends the test on a mismatch, so the expected text is not
        // dereferenced below when it is absent.
        ASSERT_EQ(text.has_value(), c.text.has_value());
        if (text) {
            EXPECT_EQ(*text, QString::fromUtf8(*c.text));
        }
        EXPECT_EQ(StatusCardPresenter::uptimeTint(c.seconds), c.tint);
    }
}

TEST(StatusCardPresenterTest, UptimeInPolish)
{
    // The Polish form differs in layout too, with a space between each number and its unit.
    InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(StatusCardPresenter::uptimeText(3599), QStringLiteral("Czas pracy: 0 h 59 min"));
    EXPECT_EQ(StatusCardPresenter::uptimeText(86400), QStringLiteral("Czas pracy: 1 d 0 h"));
}

TEST(StatusCardPresenterTest, HeaderFollowsTheHelper)
{
    // The last field repeats the argument, so the header carries the helper's state along with its
    // symbol, tint and title.
    EXPECT_EQ(StatusCardPresenter::header(true),
              (StatusCardHeader{QStringLiteral("checkmark.shield.fill"), Tint::green,
                                QStringLiteral("Automation active"), true}));
    EXPECT_EQ(StatusCardPresenter::header(false),
              (StatusCardHeader{QStringLiteral("shield.lefthalf.filled"), Tint::orange, QStringLiteral("Basic mode"),
                                false}));
    EXPECT_EQ(StatusCardPresenter::messageTint(true), Tint::red);
    EXPECT_EQ(StatusCardPresenter::messageTint(false), Tint::secondary);
}

TEST(HeroSummaryPresenterTest, LabelsByLanguageCode)
{
    const std::array<QString, 3> english = {QStringLiteral("RAM FREE"), QStringLiteral("DISK FREE"),
                                            QStringLiteral("CPU LOAD")};
    EXPECT_EQ(HeroSummaryPresenter::labels(QStringLiteral("pl")),
              (std::array<QString, 3>{QStringLiteral("WOLNY RAM"), QStringLiteral("WOLNY DYSK"),
                                      QStringLiteral("OBCIĄŻENIE CPU")}));
    // The code is matched exactly: "PL" in capitals and an empty code get the English labels, just
    // like languages that have no labels of their own.
    for (const char* code : {"en", "es", "de", "cs", "ru", "fr", "", "PL"})
        EXPECT_EQ(HeroSummaryPresenter::labels(QString::fromLatin1(code)), english) << code;
}

TEST(HeroSummaryPresenterTest, ProcessorTintByLoad)
{
    auto at = [](double load) {
        CPUStats c;
        c.load = load;
        return std::optional<CPUStats>(c);
    };
    // Both limits are exclusive: 0.85 is still orange and 0.6 still accent. A missing sample looks
    // the same as a low load.
    EXPECT_EQ(HeroSummaryPresenter::processorTint(at(0.851)), Tint::red);
    EXPECT_EQ(HeroSummaryPresenter::processorTint(at(0.85)), Tint::orange);
    EXPECT_EQ(HeroSummaryPresenter::processorTint(at(0.601)), Tint::orange);
    EXPECT_EQ(HeroSummaryPresenter::processorTint(at(0.6)), Tint::accent);
    EXPECT_EQ(HeroSummaryPresenter::processorTint(std::nullopt), Tint::accent);
}

TEST(HeroSummaryPresenterTest, FiguresWithSamples)
{
    MemoryStats memory;
    // Memory and disk are worded in different units. 4ull << 30 bytes is 4294967296 and reads "4
    // GB", so memory counts in powers of 1024; the disk's 250'000'000'000 bytes read "250 GB", in
    // powers of 1000. Both fractions come to 0.25.
    memory.totalBytes = 16ull << 30;
    memory.availableBytes = 4ull << 30;
    CPUStats cpu;
    cpu.load = 0.379;
    const auto figures =
        HeroSummaryPresenter::figures(memory, DiskStats{250'000'000'000, 1'000'000'000'000}, cpu, QStringLiteral("en"));

    EXPECT_EQ(figures[0], (HeroFigure{QStringLiteral("4 GB"), QStringLiteral("RAM FREE"), QStringLiteral("memorychip"),
                                      0.25, QStringLiteral("25%"), Tint::accent}));
    EXPECT_EQ(figures[1], (HeroFigure{QStringLiteral("250 GB"), QStringLiteral("DISK FREE"),
                                      QStringLiteral("internaldrive"), 0.25, QStringLiteral("25%"), Tint::diskHero}));
    // 37.9 % rounds once to the figure the processor card beside it shows.
    EXPECT_EQ(figures[2], (HeroFigure{QStringLiteral("38%"), QStringLiteral("CPU LOAD"), QStringLiteral("cpu"), 0.379,
                                      std::nullopt, Tint::accent}));
}

TEST(HeroSummaryPresenterTest, MissingSamplesShowADashAndZeroProgress)
{
    // Unlike a zero reading, a missing sample has no figure to show, so the value is a dash while
    // the progress stays a usable 0.
    const auto figures = HeroSummaryPresenter::figures(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("pl"));
    for (const HeroFigure& f : figures) {
        EXPECT_EQ(f.value, QStringLiteral("—"));
        EXPECT_EQ(f.progress, 0);
    }
    EXPECT_EQ(figures[0].subtitle, QStringLiteral("0%"));
    EXPECT_EQ(figures[1].subtitle, QStringLiteral("0%"));
    // The processor figure has no subtitle with or without a sample, since its value is already a
    // percentage.
    EXPECT_EQ(figures[2].subtitle, std::nullopt);
    EXPECT_EQ(figures[2].accent, Tint::accent);
    EXPECT_EQ(figures[2].label, QStringLiteral("OBCIĄŻENIE CPU"));
}

TEST(HeroSummaryPresenterTest, MemoryTotalOfZeroKeepsTheValue)
{
    // Only the available bytes are set. The amount is still shown, 512 MB, and the fraction
    // becomes 0 instead of a division by zero.
    MemoryStats memory;
    memory.availableBytes = 512ull << 20;
    const auto figures = HeroSummaryPresenter::figures(memory, DiskStats{5, 0}, std::nullopt, QStringLiteral("en"));
    EXPECT_EQ(figures[0].value, QStringLiteral("512 MB"));
    EXPECT_EQ(figures[0].progress, 0);
    EXPECT_EQ(figures[0].subtitle, QStringLiteral("0%"));
    // The disk divides by at least 1.
    EXPECT_EQ(figures[1].progress, 5);
}

TEST(DashboardPresenterTest, JunkPromptTitle)
{
    // Nothing scanned and nothing found share one title. A single byte gets the singular word, and
    // 2'350'000'000 bytes read 2.35 GB, so junk is counted in powers of 1000.
    EXPECT_EQ(DashboardPresenter::junkPromptTitle(std::nullopt), QStringLiteral("Disk scan"));
    EXPECT_EQ(DashboardPresenter::junkPromptTitle(0), QStringLiteral("Disk scan"));
    EXPECT_EQ(DashboardPresenter::junkPromptTitle(1), QStringLiteral("Clean up to 1 byte of junk"));
    EXPECT_EQ(DashboardPresenter::junkPromptTitle(2'350'000'000), QStringLiteral("Clean up to 2.35 GB of junk"));
}

TEST(DashboardPresenterTest, BatteryHealthTile)
{
    struct Case
    {
        BatteryHealth health;
        const char* trailing;
        Tint trailingTint;
        const char* cycles;
        Tint barTint;
    };
    // The two tints are independent. The text is green for the exact word "Good" and orange
    // otherwise, even for "good". The bar follows the cycles used: 900/1000 is still green and
    // 910/1000 is red. A design count of 0 leaves the bar green.
    const Case cases[] = {
        {health("Good", 312, 1000), "Good", Tint::green, "Charge cycles: 312/1000", Tint::green},
        {health("Service Recommended", 900, 1000), "Service Recommended", Tint::orange, "Charge cycles: 900/1000",
         Tint::green},
        {health("Good", 910, 1000), "Good", Tint::green, "Charge cycles: 910/1000", Tint::red},
        {health("good", 0, 0), "good", Tint::orange, "Charge cycles: 0/0", Tint::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        const BatteryHealthTileContent tile = DashboardPresenter::batteryHealthTile(c.health);
        EXPECT_EQ(tile.trailingText, QString::fromLatin1(c.trailing));
        EXPECT_EQ(tile.trailingTint, c.trailingTint);
        EXPECT_EQ(tile.cyclesText, QString::fromLatin1(c.cycles));
        EXPECT_EQ(tile.barTint, c.barTint);
    }
    // With no design count, 5 cycles give a fraction of 0 and not a division by zero.
    EXPECT_EQ(DashboardPresenter::batteryHealthTile(health("Good", 5, 0)).cycleFraction, 0);
    // Switched on only after the English cases; it lasts to the end of the test.
    InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(DashboardPresenter::batteryHealthTile(health("Good", 1, 2)).trailingText, QStringLiteral("Dobra"));
}

TEST(DashboardPresenterTest, BatteryAdvice)
{
    const QString tip = QStringLiteral("If the charge level looks inaccurate, charge fully once, then use your computer on "
                                       "battery until it shuts down.");
    const QString ok = QStringLiteral("Battery is healthy — no calibration needed.");
    // The tip starts at 80 % of the design cycles, limit included: 800 of 1000 gets it, 799 does
    // not. With a design count of 0 the cycles are not judged, so even 5000 stays healthy. A
    // reported condition brings the tip by itself, here after only 10 cycles.
    EXPECT_EQ(DashboardPresenter::batteryAdviceText(health("Good", 800, 1000)), tip);
    EXPECT_EQ(DashboardPresenter::batteryAdviceText(health("Good", 799, 1000)), ok);
    EXPECT_EQ(DashboardPresenter::batteryAdviceText(health("Good", 5000, 0)), ok);
    EXPECT_EQ(DashboardPresenter::batteryAdviceText(health("Good", 10, 0, QStringLiteral("Check Battery"))), tip);
}

TEST(DashboardPresenterTest, DetailsToggle)
{
    // Symbol and title tell what a click will do, not the present state: closed details offer to
    // show, open ones to hide.
    EXPECT_EQ(DashboardPresenter::detailsToggleSymbol(false), QStringLiteral("chevron.down"));
    EXPECT_EQ(DashboardPresenter::detailsToggleTitle(false), QStringLiteral("Show details"));
    EXPECT_EQ(DashboardPresenter::detailsToggleSymbol(true), QStringLiteral("chevron.up"));
    EXPECT_EQ(DashboardPresenter::detailsToggleTitle(true), QStringLiteral("Hide details"));
}
