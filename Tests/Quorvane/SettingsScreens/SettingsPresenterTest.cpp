/*
 * Checks the numbers and names the settings screen shows: threshold labels, slider steps and the
 * language list. The label and slider tests run tables of inputs against expected results, while
 * the language test compares whole lists. The label test first switches the shared store to
 * English, because its expected strings are English.
 */
#include "SettingsPresenter.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(SettingsPresenterTest, ThresholdLabelsTruncateTowardZeroAndShowStoredValuesAsTheyAre)
{
    Settings::shared().setLanguage(AppLanguage::english);
    // Truncation differs from rounding at 9.999, which gives 9 and not 10, and -0.5 has to read
    // "0%" without a minus sign.
    const struct
    {
        LocalizedKey key;
        double value;
        const char* expected;
    } cases[] = {
        {"thresholdLabel"_key, 12.7, "Threshold: 12% free memory"},
        {"thresholdLabel"_key, 5, "Threshold: 5% free memory"},
        {"highRAMThresholdLabel"_key, 150, "Alert when a single process uses: 150%"},
        {"lowDiskThresholdLabel"_key, 9.999, "Alert when free space drops below: 9%"},
        {"settingsLowBatteryThreshold"_key, -0.5, "Alert when battery drops below 0%"},
        {"settingsLowBatteryThreshold"_key, -7.9, "Alert when battery drops below -7%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsPresenter::thresholdLabel(t(c.key), c.value), QString::fromUtf8(c.expected));
}

TEST(SettingsPresenterTest, SlidersStoreWholeStepsFromTheLowerEnd)
{
    // Steps are counted from the lower end and rounded: from 10 by 5, position 27 is 3.4 steps up
    // and stores 25, while 28 is 3.6 steps up and stores 30. Positions outside the range store the
    // nearer bound.
    const struct
    {
        double position, from, to, step, stored;
    } cases[] = {
        {27, 10, 60, 5, 25},  {28, 10, 60, 5, 30}, {150, 10, 60, 5, 60}, {-3, 10, 60, 5, 10},
        {12.7, 5, 30, 1, 13}, {4, 3, 25, 1, 4},    {12, 10, 30, 5, 10},  {13, 10, 30, 5, 15},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SettingsPresenter::steppedValue(c.position, c.from, c.to, c.step), c.stored)
            << c.position;

    // Dragging the RAM slider from 25 upwards stores 30, 35, ... 60 and never 27.
    QList<double> stored;
    // A quarter is exact in binary, so the loop does land on 60.
    for (double position = 25; position <= 60; position += 0.25) {
        const double value = SettingsPresenter::steppedValue(position, 10, 60, 5);
        if (stored.isEmpty() || stored.last() != value)
            stored.append(value);
    }
    EXPECT_EQ(stored, (QList<double>{25, 30, 35, 40, 45, 50, 55, 60}));
}

TEST(SettingsPresenterTest, LanguagePickerListsEveryLanguageInItsOwnName)
{
    QStringList names;
    QStringList codes;
    for (const LanguageEntry& entry : SettingsPresenter::languageEntries()) {
        names.append(entry.name);
        codes.append(entry.code);
    }
    EXPECT_EQ(names, QString::fromUtf8("English Polski Español Deutsch Čeština Русский Français").split(' '));
    EXPECT_EQ(codes, QStringLiteral("en pl es de cs ru fr").split(' '));
    EXPECT_EQ(SettingsPresenter::languageIndex(AppLanguage::czech), 4);
}
