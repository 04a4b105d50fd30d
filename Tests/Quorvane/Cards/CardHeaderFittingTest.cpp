/*
 * Checks how a card header's title, trailing value and button text share a row, against widths
 * worked out by hand. The measure makes a character half its point size wide, so ten letters at 10
 * pt take 50. One test follows the fitting from the design sizes through shrinking to cutting, and
 * the other checks the room left once the fixed parts are taken off.
 */
#include "CardHeaderFitting.h"
#include "HandCountedMeasure.h"

#include <gtest/gtest.h>

using namespace zelvix;
using test::halfEmPerCharacter;
using test::letters;

TEST(CardHeaderFittingTest, TextsShrinkTogetherThenTheTrailingValueAndLastTheTitleAreCut)
{
    struct Case
    {
        const char* name;
        CardHeaderTexts texts;
        qreal rowWidth;
        CardHeaderFit fit;
    };
    // At 10 pt these need 50 each. A room of 150 fits exactly; 140 leaves the value 40 after the
    // title and button; 90 leaves the title 40 beside the button and the value 0.
    const CardHeaderTexts three{letters(10), letters(10), letters(10), false};
    // The symbol and its spacing (24), the trailing value's spacing and margin (11) and the
    // button's spacing and padding (25) take 60 of the row.
    const Case cases[] = {
        {"room to spare",
         {letters(6), std::nullopt, letters(4), false},
         300,
         {12.5, 11.5, 11, false, false, {}}},
        // 62.5 + 57.5 + 55 at the design sizes; 57.5 + 52.5 + 50 two half points down.
        {"two steps smaller", three, 60 + 160, {11.5, 10.5, 10, false, false, {}}},
        {"all at 10 pt", three, 60 + 150, {10, 10, 10, false, false, {}}},
        {"the trailing value is cut", three, 60 + 140, {10, 10, 10, false, true, 40}},
        {"the title is cut beside the button", three, 60 + 90, {10, 10, 10, true, true, 0}},
        // A spinner (14) stands in the button's place; the title and the value meet at 10 pt.
        {"spinner",
         {letters(10), letters(10), letters(10), true},
         24 + 11 + 21 + 100,
         {10, 10, 10, false, false, {}}},
        {"title alone",
         {letters(10), std::nullopt, std::nullopt, false},
         24 + 49,
         {10, 10, 10, true, false, {}}},
    };
    for (const Case& c : cases) {
        const CardHeaderFit fit = CardHeaderFitting::fit(c.texts, c.rowWidth, halfEmPerCharacter);
        // A printed width of -1 means none was set, which differs from 0, a value cut away
        // entirely.
        EXPECT_EQ(fit, c.fit) << c.name << ": " << fit.titlePoints << "/" << fit.trailingPoints << "/"
                              << fit.actionPoints << " " << fit.titleElided << fit.trailingElided << " "
                              << fit.trailingWidth.value_or(-1);
    }
}

TEST(CardHeaderFittingTest, TheRoomForTheTextsLeavesOutWhatTheRowShows)
{
    EXPECT_EQ(CardHeaderFitting::textRoom({letters(3), std::nullopt, std::nullopt, false}, 200), 176);
    EXPECT_EQ(CardHeaderFitting::textRoom({letters(3), letters(3), std::nullopt, false}, 200), 165);
    EXPECT_EQ(CardHeaderFitting::textRoom({letters(3), letters(3), letters(3), false}, 200), 140);
    // With no value, the symbol's 24 and the spinner's 21 come off: 200 - 45 = 155.
    EXPECT_EQ(CardHeaderFitting::textRoom({letters(3), std::nullopt, letters(3), true}, 200), 155);
    // The fixed parts need 60, more than the row's 40, and the room stops at 0 instead of going to
    // -20.
    EXPECT_EQ(CardHeaderFitting::textRoom({letters(3), letters(3), letters(3), false}, 40), 0);
}
