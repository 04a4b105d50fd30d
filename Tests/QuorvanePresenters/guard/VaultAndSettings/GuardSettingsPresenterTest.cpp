#include "guard/VaultAndSettings/GuardSettingsPresenter.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using F = AutoScanFrequency;
namespace P = GuardSettingsPresenter;

TEST(GuardSettingsPresenterTest, FrequencyGridInDeclarationOrder)
{
    // The buttons read in the interface language; in Polish they are the stored labels.
    const struct
    {
        AppLanguage language;
        QStringList labels;
    } cases[] = {
        {AppLanguage::polish,
         {"Wyłączony", "Co godzinę", "Co 6 godzin", "Co 12 godzin", "Raz dziennie", "Raz w tygodniu"}},
        {AppLanguage::english, {"Off", "Every hour", "Every 6 hours", "Every 12 hours", "Once a day", "Once a week"}},
    };
    for (const auto& c : cases) {
        const InLanguage language(c.language);
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        const QList<FrequencyChoice> grid = P::frequencyGrid(F::daily);
        QStringList labels;
        QList<F> frequencies;
        QList<F> selected;
        for (const FrequencyChoice& choice : grid) {
            labels.append(choice.label);
            frequencies.append(choice.frequency);
            if (choice.isSelected)
                selected.append(choice.frequency);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(frequencies, AutoScanFrequencies::allCases());
        EXPECT_EQ(selected, QList<F>{F::daily});
    }
    const InLanguage polish(AppLanguage::polish);
    for (const F frequency : AutoScanFrequencies::allCases())
        EXPECT_EQ(P::frequencyTitle(frequency), AutoScanFrequencies::rawValue(frequency));
}

TEST(GuardSettingsPresenterTest, ScheduleLine)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QDateTime next(QDate(2025, 1, 5), QTime(15, 4), QTimeZone::systemTimeZone());

    EXPECT_FALSE(P::scheduleLine(std::nullopt, F::disabled, polish).has_value());
    const auto waiting = P::scheduleLine(std::nullopt, F::weekly, polish);
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(waiting->icon, "clock");
    EXPECT_STREQ(Tints::name(waiting->iconTint), "secondary");
    EXPECT_EQ(waiting->text, "Schedule active — restart the app to schedule the scan.");
    // A running timer wins over the stored choice.
    for (F chosen : {F::everyHour, F::disabled}) {
        const auto line = P::scheduleLine(next, chosen, polish);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->icon, "clock.badge.checkmark");
        EXPECT_STREQ(Tints::name(line->iconTint), "accent");
        EXPECT_EQ(line->text, "Next automatic scan: 5 sty 2025, 15:04");
    }
}

TEST(GuardSettingsPresenterTest, EntropyTextsAndTint)
{
    const struct
    {
        double threshold;
        const char* value;
        const char* tint;
    } cases[] = {
        {7.2, "7.2 / 8.0", "accent"}, {7.5, "7.5 / 8.0", "accent"}, {7.6, "7.6 / 8.0", "orange"},
        {9.3, "9.3 / 8.0", "orange"}, {5.0, "5.0 / 8.0", "accent"}, {2.25, "2.2 / 8.0", "accent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.threshold);
        EXPECT_EQ(P::entropyValueText(c.threshold), QString::fromLatin1(c.value));
        EXPECT_STREQ(Tints::name(P::entropyTint(c.threshold)), c.tint);
    }
    EXPECT_EQ(P::entropyExplanation(9.3), "Binaries with entropy above 9.3 are flagged as suspicious "
                                          "(possible UPX packing/obfuscation). Default: 7.2.");
}

TEST(GuardSettingsPresenterTest, QuarantineAgeStepper)
{
    EXPECT_EQ(P::quarantineAgeText(0), "∞");
    EXPECT_EQ(P::quarantineAgeText(7), "7d");
    EXPECT_EQ(P::quarantineAgeText(365), "365d");
    const struct
    {
        qint64 from;
        int direction;
        qint64 to;
    } presses[] = {
        {0, 1, 7},     {7, -1, 0},     {0, -1, 0}, {361, 1, 365},
        {365, 1, 365}, {365, -1, 358}, {3, -1, 0}, {400, -1, 365},
    };
    for (const auto& p : presses)
        EXPECT_EQ(P::steppedQuarantineAge(p.from, p.direction), p.to) << p.from << " " << p.direction;
    EXPECT_EQ(P::quarantineCountText(1), "In quarantine: 1 file");
    EXPECT_EQ(P::quarantineCountText(2), "In quarantine: 2 files");
    EXPECT_EQ(P::quarantineCountText(12), QString::fromUtf8("In quarantine: 12 files"));
    EXPECT_EQ(P::quarantineCountText(24), "In quarantine: 24 files");
}

TEST(GuardSettingsPresenterTest, EngineRowsAndStatusChips)
{
    const QList<EngineInfoRow> without = P::engineRows(7.2, std::nullopt, false);
    ASSERT_EQ(without.size(), 5);
    EXPECT_EQ(without[1].value, "SHA-256 + YARA rules + macsai patterns");
    EXPECT_EQ(without[3].value, "Threshold: 7.2 / 8.0");
    EXPECT_EQ(without[4].value, "No active Unix socket");
    EXPECT_EQ(without[4].status, "Optional");
    const QList<EngineInfoRow> with = P::engineRows(7.6, QStringLiteral("/home/u/.clamav/clamd.sock"), true);
    EXPECT_EQ(with[3].value, "Threshold: 7.6 / 8.0");
    EXPECT_EQ(with[4].value, "/home/u/.clamav/clamd.sock");
    EXPECT_EQ(with[4].status, "Connected");
    // A socket file no daemon answered on is not a connection.
    const QList<EngineInfoRow> silent = P::engineRows(7.6, QStringLiteral("/home/u/.clamav/clamd.sock"), false);
    EXPECT_EQ(silent[4].value, "/home/u/.clamav/clamd.sock");
    EXPECT_EQ(silent[4].status, "Optional");
    EXPECT_EQ(P::engineRows(7.6, std::nullopt, true)[4].status, "Optional");

    const struct
    {
        const char* status;
        const char* tint;
    } chips[] = {
        {"Active", "green"},     {"Built-in (Active)", "green"}, {"Connected", "green"},
        {"active", "secondary"}, {"Optional", "secondary"},      {"connected", "secondary"},
    };
    for (const auto& c : chips)
        EXPECT_STREQ(Tints::name(P::statusChipTint(QString::fromUtf8(c.status))), c.tint) << c.status;
}

TEST(GuardSettingsPresenterTest, ChosenPaths)
{
    EXPECT_EQ(P::chosenPath(QUrl::fromLocalFile("/home/u/Projects/")), "/home/u/Projects");
    EXPECT_EQ(P::chosenPath(QUrl::fromLocalFile("/home/u/tool.sh")), "/home/u/tool.sh");
    EXPECT_EQ(P::chosenPath(QUrl::fromLocalFile("/")), "/");

    // By bytes: a name that is not UTF-8 stays apart from its U+FFFD sibling.
    const struct
    {
        const char* url;
        QByteArray bytes;
    } cases[] = {
        {"file:///home/u/doc%FF/", "/home/u/doc\xff"},
        {"file:///home/u/doc%EF%BF%BD", "/home/u/doc\xef\xbf\xbd"},
        {"file:///home/u/Projects/", "/home/u/Projects"},
        {"file:///", "/"},
        {"https://localhost/x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::chosenNativePath(QUrl(QString::fromLatin1(c.url))).bytes(), c.bytes) << c.url;
}

TEST(GuardSettingsPresenterTest, HardeningScore)
{
    const struct
    {
        int score;
        const char* tint;
    } cases[] = {{100, "green"}, {75, "green"}, {74, "orange"}, {50, "orange"}, {49, "red"}, {0, "red"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Tints::name(P::hardeningTint(c.score)), c.tint) << c.score;
    EXPECT_EQ(P::hardeningScoreText(75, "B"), "75/100 • B");

    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(P::hardeningScoreText(63, "C", 3), "63/100 • C • not available on this system: 3");
    const P::HardeningMark passed{"checkmark.shield.fill", Tint::green, "Aktywna"};
    const P::HardeningMark failed{"exclamationmark.triangle.fill", Tint::orange, "Aktywna"};
    const P::HardeningMark unknown{"minus.circle.fill", Tint::secondary, "not available on this system"};
    EXPECT_EQ(P::hardeningMark(true, true, "Aktywna"), passed);
    EXPECT_EQ(P::hardeningMark(true, false, "Aktywna"), failed);
    EXPECT_EQ(P::hardeningMark(false, false, QString::fromUtf8("niedostępne w tym systemie")), unknown);
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(P::hardeningMark(false, false, {}).status, QString::fromUtf8("niedostępne w tym systemie"));
    Settings::shared().setLanguage(AppLanguage::english);
}

} // namespace
} // namespace zelvix::test
