/*
 * Checks how a list of steps becomes the rows of a stepper, first on FlowStep itself and then
 * through the DesignFlowSteps object and its FlowStepItem values. The active index decides each
 * row's state, while the id made at construction decides whether two steps are the same and which
 * one is last. The helpers build a fresh list of three steps and pull the states out of a result
 * for comparison.
 */
#include "FlowStep.h"
#include "DesignFlowSteps.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

QList<FlowStep> threeSteps()
{
    // The last step is built as Done on purpose: the stepper tests expect it to become Pending,
    // which shows that a step's own state is ignored.
    return {
        FlowStep(QStringLiteral("Scan"), QStringLiteral("12 GB")), FlowStep(QStringLiteral("Review")),
        FlowStep(QStringLiteral("Clean"), std::nullopt, QStringLiteral("trash.fill"), FlowStepState::Done)};
}

QList<FlowStepState> statesOf(const QList<FlowStep>& rows)
{
    QList<FlowStepState> states;
    for (const FlowStep& row : rows)
        states << row.state;
    return states;
}

} // namespace

TEST(FlowStepTest, StepperStateFollowsTheActiveIndexAlone)
{
    using S = FlowStepState;
    // Rows before the active index are Done, the row at it Active and those after it Pending. So
    // -1 leaves all of them Pending, and 3 or 10, past the end of three steps, makes all of them
    // Done.
    const struct
    {
        qsizetype activeIndex;
        QList<S> expected;
    } cases[] = {
        {-1, {S::Pending, S::Pending, S::Pending}}, {0, {S::Active, S::Pending, S::Pending}},
        {1, {S::Done, S::Active, S::Pending}},      {3, {S::Done, S::Done, S::Done}},
        {10, {S::Done, S::Done, S::Done}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statesOf(FlowStep::stepperRows(threeSteps(), c.activeIndex)), c.expected) << c.activeIndex;
}

TEST(FlowStepTest, StepperRowsKeepEverythingButTheState)
{
    // The list is kept in a variable because a second call of threeSteps() would make new ids and
    // the id comparison below would fail.
    const QList<FlowStep> steps = threeSteps();
    const QList<FlowStep> rows = FlowStep::stepperRows(steps, 0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(rows[i].id, steps[i].id);
        EXPECT_EQ(rows[i].title, steps[i].title);
        EXPECT_EQ(rows[i].value, steps[i].value);
        EXPECT_EQ(rows[i].systemImage, steps[i].systemImage);
    }
}

TEST(FlowStepTest, EveryConstructionMakesANewIdentity)
{
    const FlowStep a(QStringLiteral("Scan"));
    const FlowStep b(QStringLiteral("Scan"));
    EXPECT_NE(a.id, b.id);
    // Equality takes the id into account, so the same title is not enough; a copy keeps the id and
    // stays equal.
    EXPECT_NE(a, b);
    const FlowStep copy = a;
    EXPECT_EQ(copy, a);
}

TEST(FlowStepTest, QmlRowsMarkOnlyTheLastRow)
{
    DesignFlowSteps geometry;
    const QList<FlowStepItem> steps = FlowStep::items(threeSteps());
    const QList<FlowStepItem> rows = geometry.flowStepperRows(steps, 1);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(FlowStepStates::rawValue(rows[0].state), "done");
    EXPECT_EQ(FlowStepStates::rawValue(rows[1].state), "active");
    EXPECT_EQ(FlowStepStates::rawValue(rows[2].state), "pending");
    EXPECT_FALSE(rows[0].isLast);
    EXPECT_TRUE(rows[2].isLast);
    // In a list of one step the first row is also the last.
    EXPECT_TRUE(geometry.flowStepperRows({steps.first()}, 0).first().isLast);
}

TEST(FlowStepTest, QmlStepsLeaveAbsentFieldsOut)
{
    DesignFlowSteps geometry;
    // QML's undefined and null arrive as null texts; its enum cases as numbers, any number.
    const FlowStepItem step = geometry.flowStep(QStringLiteral("Scan"), QString(), QString(),
                                                FlowStepState(7));
    EXPECT_FALSE(step.hasValue);
    EXPECT_FALSE(step.hasSystemImage);
    // 7 is none of the enum's cases, and it falls back to pending instead of being passed on.
    EXPECT_EQ(FlowStepStates::rawValue(step.state), "pending");
    EXPECT_FALSE(step.id.isEmpty());
}

TEST(FlowStepTest, LastChipIsDecidedById)
{
    DesignFlowSteps geometry;
    const FlowStepItem a = FlowStep(QStringLiteral("A")).item();
    const FlowStepItem b = FlowStep(QStringLiteral("B")).item();
    EXPECT_FALSE(geometry.isLastFlowStep({a, b}, 0));
    EXPECT_TRUE(geometry.isLastFlowStep({a, b}, 1));
    // The same step listed twice counts as last wherever it stands.
    EXPECT_TRUE(geometry.isLastFlowStep({b, a, b}, 0));
    // An index past the end gives false rather than reading outside the list.
    EXPECT_FALSE(geometry.isLastFlowStep({a}, 3));
}
