/*
 * Runs a table of single actions on SelectionModel and compares the query methods with the
 * expected ticks after each. A row ticks its starting ids, applies its action and is then asked
 * about the ids themselves and about the shown rows a, b and c. Ids outside these three stand for
 * ticks on rows that are not shown, which are kept and counted in total but not among the shown.
 */
#include "shared/SelectionModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zelvix;

namespace {

using Ids = std::vector<QString>;

// before is ticked through select(), so each row also relies on that method.
struct SelectionCase
{
    const char* name;
    Ids before;
    std::function<void(SelectionModel&)> act;
    QSet<QString> after;
    /// Of the shown rows a, b, c.
    qsizetype shownSelected;
    // True only if a, b and c are all ticked; ticks on other ids do not matter.
    bool allShownSelected;
};

class SelectionModelTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectionModelTest, TicksAndCounts)
{
    const SelectionCase& c = GetParam();
    SelectionModel selection;
    selection.select(c.before);
    c.act(selection);
    EXPECT_EQ(selection.ids(), c.after);
    EXPECT_EQ(selection.count(), c.after.size());
    EXPECT_EQ(selection.isEmpty(), c.after.isEmpty());
    const Ids shown{"a", "b", "c"};
    // Counts only ticked ids that are in the given list: with a, b and x ticked this is 2, while
    // count() is 3.
    EXPECT_EQ(selection.countAmong(shown), c.shownSelected);
    EXPECT_EQ(selection.allSelected(shown), c.allShownSelected);
}

// toggleAll() unticks only when every listed id is ticked; otherwise it ticks the missing ones, so
// {a} becomes {a, b, c}. An empty list changes nothing. keepOnly() removes but does not add: {a,
// b, x} kept to {b, c} leaves {b}. Deselecting an id that was not ticked, such as "gone", has no
// effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionModelTest,
    ::testing::Values(
        SelectionCase{"ToggleTicks", {}, [](SelectionModel& s) { s.toggle("a"); }, {"a"}, 1, false},
        SelectionCase{"ToggleAgainUnticks", {"a", "b"}, [](SelectionModel& s) { s.toggle("a"); }, {"b"}, 1, false},
        SelectionCase{"AllFromNone", {}, [](SelectionModel& s) { s.toggleAll({"a", "b", "c"}); },
                      {"a", "b", "c"}, 3, true},
        SelectionCase{"AllFromSomeTicksTheRest", {"a"}, [](SelectionModel& s) { s.toggleAll({"a", "b", "c"}); },
                      {"a", "b", "c"}, 3, true},
        // A hidden row's tick survives "Deselect all" of the shown rows.
        SelectionCase{"AllFromAllUnticksTheShown", {"a", "b", "c", "hidden"},
                      [](SelectionModel& s) { s.toggleAll({"a", "b", "c"}); }, {"hidden"}, 0, false},
        SelectionCase{"AllOfNothingChangesNothing", {"a"}, [](SelectionModel& s) { s.toggleAll({}); }, {"a"}, 1,
                      false},
        SelectionCase{"SelectAddsToWhatIsTicked", {"a"},
                      [](SelectionModel& s) { s.select(QSet<QString>{"b", "x"}); }, {"a", "b", "x"}, 2, false},
        SelectionCase{"DeselectTheRemoved", {"a", "b", "c"},
                      [](SelectionModel& s) { s.deselect(QSet<QString>{"b", "gone"}); }, {"a", "c"}, 2, false},
        SelectionCase{"KeepOnlyTheListed", {"a", "b", "x"}, [](SelectionModel& s) { s.keepOnly({"b", "c"}); },
                      {"b"}, 1, false},
        SelectionCase{"Clear", {"a", "b", "c"}, [](SelectionModel& s) { s.clear(); }, {}, 0, false}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

} // namespace
