/*
 * Checks how labels and tab titles are made to fit a given width: by smaller type, by sharing room
 * between a name and its badge, and by the tab strip's sequence of fallbacks. Most tests use a
 * measure in which a character is half its point size wide, so the expected numbers can be worked
 * out by hand. The last test uses the strip's own title measure with the translated titles.
 * expectConsistent holds the rules that a strip fit of positive width must satisfy, whichever
 * fallback was used.
 */
#include "TabStripFitting.h"
#include "texts/AppLanguage.h"
#include "HandCountedMeasure.h"
#include "MenuBarView.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace zelvix;
using test::halfEmPerCharacter;
using test::letters;

namespace {

/// What every fit must hold: the items with their spacing fill the width, and every title that is
/// not cut fits its item with the padding (and the symbol when shown).
void expectConsistent(const TabStripFit& fit, const QStringList& titles, qreal width,
                      const TextFitting::Measure& measure, const std::string& name)
{
    // These stop the helper before the loop below indexes a list that is too short. They return
    // from the helper only, so the calling test goes on.
    ASSERT_EQ(fit.itemWidths.size(), titles.size()) << name;
    ASSERT_EQ(fit.titleWidths.size(), titles.size()) << name;
    ASSERT_EQ(fit.elided.size(), titles.size()) << name;
    // The qreal start value matters: with a plain 0 the sum would be an int and lose the
    // fractions.
    const qreal total = std::accumulate(fit.itemWidths.begin(), fit.itemWidths.end(), qreal(0)) +
                        TabStripFitting::itemSpacing * qreal(titles.size() - 1);
    EXPECT_NEAR(total, width, 0.001) << name;
    EXPECT_GE(fit.titlePoints, TextFitting::minimumPoints) << name;
    EXPECT_GE(fit.padding, TabStripFitting::minimumPadding) << name;
    const qreal iconPart = fit.showsIcons ? TabStripFitting::iconWidth + TabStripFitting::iconSpacing : 0;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qreal title = measure(titles[i], fit.titlePoints);
        // titleWidths is the room a title may take at the least padding, not the measured width of
        // the title.
        EXPECT_NEAR(fit.titleWidths[i], fit.itemWidths[i] - 2 * TabStripFitting::minimumPadding - iconPart,
                    0.001)
            << name << " " << i;
        EXPECT_EQ(fit.elided[i], title > fit.titleWidths[i] + 0.001) << name << " " << i;
        if (!fit.elided[i]) {
            // One padding serves the whole strip, so it is limited by the tightest item; with
            // equal shares the others have room to spare.
            EXPECT_LE(title + iconPart + 2 * fit.padding, fit.itemWidths[i] + 0.001) << name << " " << i;
        }
    }
}

} // namespace

TEST(TextFittingTest, LabelsShrinkInHalfPointsDownToTenPoints)
{
    EXPECT_EQ(TextFitting::sizesFrom(12.5), (QList<qreal>{12.5, 12, 11.5, 11, 10.5, 10}));
    EXPECT_EQ(TextFitting::sizesFrom(11.5), (QList<qreal>{11.5, 11, 10.5, 10}));
    // A full step from 10.2 would land on 9.7, below the floor, so the last step is shortened to
    // 10. A size already below the floor, such as 9, is kept as the only choice.
    EXPECT_EQ(TextFitting::sizesFrom(10.2), (QList<qreal>{10.2, 10}));
    EXPECT_EQ(TextFitting::sizesFrom(10), (QList<qreal>{10}));
    EXPECT_EQ(TextFitting::sizesFrom(9), (QList<qreal>{9}));
}

TEST(TextFittingTest, ALabelTakesTheLargestSizeThatFitsElseItIsCutAtTenPoints)
{
    struct Case
    {
        qreal width;
        TextFitting::LabelFit fit;
    };
    // Four characters: 25 wide at 12.5 pt, 20 at 10 pt.
    const Case cases[] = {{100, {12.5, false}}, {25, {12.5, false}}, {23, {11.5, false}},
                          {20, {10, false}},    {19, {10, true}},    {0, {10, true}}};
    // An exact fit counts: at 23 wide, 11.5 pt gives 4 × 5.75 = 23 and is taken. At 19 even 10 pt
    // needs 20, so the label stays at 10 pt and is cut.
    for (const Case& c : cases)
        EXPECT_EQ(TextFitting::fitLabel(letters(4), c.width, 12.5, halfEmPerCharacter), c.fit) << c.width;
}

TEST(TextFittingTest, ANameKeepsItsWidthBeforeTheBadgeAfterIt)
{
    struct Case
    {
        const char* name;
        qreal available;
        qreal leading;
        qreal trailing;
        TextFitting::LabelPairWidths widths;
    };
    // A gap of 5; the badge keeps at least 40, the name at least 30.
    const Case cases[] = {
        {"room for both", 200, 60, 100, {60, 100}},
        {"exactly both", 165, 60, 100, {60, 100}},
        {"the badge gives way first", 120, 60, 100, {60, 55}},
        {"down to its floor", 105, 60, 100, {60, 40}},
        {"then the name", 80, 60, 100, {35, 40}},
        {"down to its floor", 75, 60, 100, {30, 40}},
        {"then the badge again", 50, 60, 100, {30, 15}},
        {"nothing left for the badge", 30, 60, 100, {30, 0}},
        {"less than the name's floor", 20, 60, 100, {20, 0}},
        {"a narrow badge keeps all of it", 70, 60, 20, {45, 20}},
        {"a short name is never cut", 60, 25, 100, {25, 30}},
        {"no badge: no gap", 50, 60, 0, {50, 0}},
        {"no badge, room", 100, 60, 0, {60, 0}},
        {"no room", 0, 60, 100, {0, 0}},
        {"negative room", -10, 60, 100, {0, 0}},
    };
    // The arguments after the widths are the gap, the badge's floor and the name's floor. For 80
    // wide the badge drops to 40 and the name gets 80 - 5 - 40 = 35. A floor is never more than
    // the item's own width, so a name of 25 stays 25 and leaves 60 - 5 - 25 = 30 for the badge.
    for (const Case& c : cases)
        EXPECT_EQ(TextFitting::fitLabelPair(c.available, c.leading, c.trailing, 5, 40, 30), c.widths)
            << c.name;
}

TEST(TabStripFittingTest, ABadgeThatWouldBeCutGoesOnALineOfItsOwn)
{
    struct Case
    {
        const char* name;
        qreal available, leading, trailing;
        bool beside;
    };
    // The badge counts whole and only the name may shrink, here to 40, which is the name's floor
    // in this call and not the badge's as above. So 100 + 5 + 40 = 145 fits and 144 does not; a
    // name of 21 needs just 126.
    const Case cases[] = {
        {"room for both", 200, 60, 100, true},
        {"the name cut to its floor", 145, 60, 100, true},
        {"a pixel short", 144, 60, 100, false},
        {"a short name is the floor", 126, 21, 100, true},
        {"no badge", 10, 60, 0, true},
        {"no room at all", 0, 60, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFitting::fitsBeside(c.available, c.leading, c.trailing, 5, 40), c.beside) << c.name;
}

TEST(TabStripFittingTest, TriesSpacingThenSmallerTitlesThenNoSymbolsThenCutsTheLongest)
{
    struct Case
    {
        const char* name;
        QStringList titles;
        qreal width;
        qreal points;
        bool icons;
        qreal padding;
        QList<qreal> itemWidths;
        QList<bool> elided;
    };
    // Widths include 3 between items, and a symbol adds 18.2 to a title. Equal shares of 300 are
    // (300 - 6) / 3 = 98, leaving (98 - 5.75 - 18.2) / 2 = 37.025 of padding. At 181.9 the two
    // labels need 133.2 + 29.7 plus 4 on each side, exactly the 178.9 available; anything narrower
    // takes smaller titles. Dropping the symbols starts again from 11.5 pt, and cutting comes
    // last.
    const Case cases[] = {
        {"equal shares",
         {letters(1), letters(1), letters(1)},
         300,
         11.5,
         true,
         37.025,
         {98, 98, 98},
         {false, false, false}},
        // Labels of 133.2 and 29.7 (the symbol is 13.2 wide, 5 from the title) fit 200 with
        // 20 of padding each, but not two shares of 100: each item takes its label and half of
        // what is left.
        {"each by its label",
         {letters(20), letters(2)},
         203,
         11.5,
         true,
         9.275,
         {151.75, 48.25},
         {false, false}},
        {"down to the least padding",
         {letters(20), letters(2)},
         181.9,
         11.5,
         true,
         4,
         {141.2, 37.7},
         {false, false}},
        {"smaller titles", {letters(20), letters(2)}, 180, 11, true, 4.9, {138, 39}, {false, false}},
        {"smallest titles", {letters(20), letters(2)}, 170, 10, true, 5.15, {128.5, 38.5}, {false, false}},
        // At 10 pt with symbols 162.4 > 162; without them 11.5 pt fits again.
        {"no symbols", {letters(20), letters(2)}, 165, 11.5, false, 8.875, {132.75, 29.25}, {false, false}},
        {"no symbols, smaller titles",
         {letters(20), letters(2)},
         140,
         11,
         false,
         4,
         {118, 19},
         {false, false}},
        // At 10 pt without symbols the labels need 108 and 18 of 97.
        {"the longest is cut", {letters(20), letters(2)}, 100, 10, false, 4, {79, 18}, {true, false}},
        // 150 shared: 18 fits a third, 58 half of the rest, 74 are left for the longest.
        {"the shorter keep theirs",
         {letters(20), letters(10), letters(2)},
         156,
         10,
         false,
         4,
         {74, 58, 18},
         {true, false, false}},
        {"no room at all", {letters(3), letters(3)}, 0, 10, false, 0, {0, 0}, {true, true}},
    };
    for (const Case& c : cases) {
        const TabStripFit fit = TabStripFitting::fit(c.titles, c.width, halfEmPerCharacter);
        EXPECT_EQ(fit.titlePoints, c.points) << c.name;
        EXPECT_EQ(fit.showsIcons, c.icons) << c.name;
        EXPECT_NEAR(fit.padding, c.padding, 1e-9) << c.name;
        ASSERT_EQ(fit.itemWidths.size(), c.itemWidths.size()) << c.name;
        for (qsizetype i = 0; i < c.itemWidths.size(); ++i)
            EXPECT_NEAR(fit.itemWidths[i], c.itemWidths[i], 1e-9) << c.name << " " << i;
        EXPECT_EQ(fit.elided, c.elided) << c.name;
        // Zero width is left out because the gap alone is wider than that and the padding falls to
        // 0, below the minimum the helper demands.
        if (c.width > 0)
            expectConsistent(fit, c.titles, c.width, halfEmPerCharacter, c.name);
    }
    const TabStripFit none = TabStripFitting::fit({}, 300, halfEmPerCharacter);
    EXPECT_TRUE(none.itemWidths.isEmpty());
    // The natural width takes 11.5 pt titles with symbols and 10 of padding on each side, not the
    // minimum of 4: 3 + 49.7 + 61.2 = 113.9.
    EXPECT_NEAR(TabStripFitting::naturalWidth({letters(2), letters(4)}, halfEmPerCharacter),
                3 + (11.5 + 18.2 + 20) + (23 + 18.2 + 20), 1e-9);
}

TEST(TabStripFittingTest, TheWindowsTabsFitWholeInEveryLanguage)
{
    // The window is 510 pt wide: the frame's 7 pt inset, the header's 12 pt margins, the 26 pt
    // palette button 6 pt away and the strip's own 4 pt padding leave 432 pt for the items.
    const qreal width = MenuBarView::width - 2 * 7 - 2 * 12 - 6 - 26 - 2 * 4;
    struct Case
    {
        AppLanguage language;
        qreal points;
        bool icons;
    };
    // The two languages listed at 10 pt use the smallest titles but still keep their symbols, so
    // they stop one stage before symbols are dropped.
    const Case cases[] = {
        {AppLanguage::english, 11.5, true}, {AppLanguage::polish, 11.5, true},
        {AppLanguage::spanish, 11.5, true}, {AppLanguage::german, 11.5, true},
        {AppLanguage::czech, 11.5, true},   {AppLanguage::russian, 10, true},
        {AppLanguage::french, 10, true},
    };
    const TextFitting::Measure measure = TabStripFitting::titleMeasure();
    for (const Case& c : cases) {
        // The language has to be set before the titles are fetched, since t() is given only a key.
        Settings::shared().setLanguage(c.language);
        const QStringList titles = {t("tabDashboard"_key), t("tabCleanup"_key),
                                    t("tabGuard"_key), t("tabApps"_key),
                                    t("tabTools"_key)};
        const TabStripFit fit = TabStripFitting::fit(titles, width, measure);
        const std::string name = AppLanguages::rawValue(c.language).toStdString();
        expectConsistent(fit, titles, width, measure, name);
        EXPECT_FALSE(fit.elided.contains(true)) << name;
        EXPECT_EQ(fit.titlePoints, c.points) << name;
        EXPECT_EQ(fit.showsIcons, c.icons) << name;
    }
    // The shared Settings outlives this test, so English is put back for whatever runs next. The
    // checks in the loop do not leave the test on failure, so this line is still reached.
    Settings::shared().setLanguage(AppLanguage::english);
}
