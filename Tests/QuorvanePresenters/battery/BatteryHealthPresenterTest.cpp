/*
 * Checks how the battery presenter turns plain figures and flags into tints, symbols and texts.
 * Limits are tested on both sides, so a shift by one percent fails. The texts are compared in
 * Polish, which an InLanguage object keeps in force while it lives.
 */
#include "battery/BatteryHealthPresenter.h"
#include "InLanguage.h"

#include <gtest/gtest.h>

using namespace zelvix;
using P = BatteryHealthPresenter;

TEST(BatteryHealthPresenterTest, ColourThresholds)
{
    // Both limits belong to the lower band: 20 is still red and 50 still yellow.
    const std::pair<int, const char*> charge[] = {{0, "red"},     {20, "red"},   {21, "yellow"},
                                                  {50, "yellow"}, {51, "green"}, {100, "green"}};
    for (const auto& [percent, colour] : charge)
        EXPECT_STREQ(Tints::name(P::batteryTint(percent)), colour) << percent;
    // Here the limits belong to the upper band: 80 is green and 70 yellow.
    const std::pair<int, const char*> health[] = {{100, "green"}, {80, "green"}, {79, "yellow"},
                                                  {70, "yellow"}, {69, "red"},   {0, "red"}};
    for (const auto& [percent, colour] : health)
        EXPECT_STREQ(Tints::name(P::healthTint(percent)), colour) << percent;
}

TEST(BatteryHealthPresenterTest, ConditionTexts)
{
    const test::InLanguage polish(AppLanguage::polish);
    // The wording changes at 80 and 70, the same limits as the health tint, so text and colour
    // agree. Without a battery the health figure is ignored, even at 100.
    EXPECT_EQ(P::conditionText(true, 80), QString::fromUtf8("Normalna (Dobra kondycja)"));
    EXPECT_EQ(P::conditionText(true, 79), QString::fromUtf8("Umiarkowane zużycie"));
    EXPECT_EQ(P::conditionText(true, 70), QString::fromUtf8("Umiarkowane zużycie"));
    EXPECT_EQ(P::conditionText(true, 69), QString::fromUtf8("Zalecany serwis"));
    EXPECT_EQ(P::conditionText(false, 100), QString::fromUtf8("Brak baterii (komputer stacjonarny)"));
}

TEST(BatteryHealthPresenterTest, FiguresAndAdapter)
{
    const test::InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(P::percentText(85), "85%");
    EXPECT_EQ(P::temperatureText(30.5), QString::fromUtf8("30.5 °C"));
    EXPECT_EQ(P::voltageText(12.6), "12.60 V");
    EXPECT_EQ(P::capacityText(4500, 5000), QString::fromUtf8("Pojemność: 4500 / 5000 mAh"));
    EXPECT_EQ(P::cyclesText(312, 1000), "312 / 1000");
    // A known wattage is printed. Without one, the flag decides between mains and no adapter.
    EXPECT_EQ(P::adapterText(96, true), "96W PD");
    EXPECT_EQ(P::adapterText(std::nullopt, true), "Sieciowe");
    EXPECT_EQ(P::adapterText(std::nullopt, false), "Brak");
    EXPECT_EQ(P::headerSymbol(true), "battery.100.bolt");
    EXPECT_EQ(P::headerSymbol(false), "battery.100");
    EXPECT_EQ(P::powerSourceText(true), QString::fromUtf8("Zasilacz podłączony"));
    EXPECT_EQ(P::powerSourceText(false), "Praca na baterii");
}
