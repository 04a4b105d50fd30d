/*
 * Checks that two list models tell their views as little as possible when a new list replaces an
 * old one. Each case fills a model with one list, then connects recorders to its signals, sets a
 * second list and compares both the signals and the resulting rows. The flat model holds findings.
 * The grouped model holds one row per category, and each of those rows hands out a nested model
 * with that category's findings. A QAbstractItemModelTester watches each model whose list is
 * replaced, so a change that breaks Qt's model rules aborts the run.
 */
#include "GuardFindingGroupRows.h"
#include "GuardFindingItem.h"
#include "GuardFindingRows.h"
#include "GuardScreenSamples.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

/// What a new list did to the rows: the signals as "removed 1-2", "inserted 0-0", "changed 3",
/// "reset", and the ids shown afterwards.
struct RowsChange
{
    // Signals in the order they arrived, so a case also fixes that removals come before
    // insertions.
    QStringList emitted;
    // Titles read back through the model's "finding" role rather than from the list that was
    // passed in, so a row left stale shows up here.
    QStringList shown;
};

// Runs one replacement on a fresh model. The signals of filling it with `before` are not part of
// the result.
RowsChange apply(const QList<GuardFinding>& before, const QList<GuardFinding>& after)
{
    GuardFindingRows rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // This must come before the connects below: otherwise the insertions of the first list would
    // be recorded as part of the change.
    rows.setFindings(before);
    RowsChange change;
    QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        change.emitted << QStringLiteral("removed %1-%2").arg(first).arg(last);
    });
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        change.emitted << QStringLiteral("inserted %1-%2").arg(first).arg(last);
    });
    // Only the first row of the changed range is noted, so a range of several rows would read like
    // a change of one.
    QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex&) {
        change.emitted << QStringLiteral("changed %1").arg(first.row());
    });
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { change.emitted << QStringLiteral("reset"); });
    rows.setFindings(after);
    for (int row = 0; row < rows.rowCount(); ++row)
        change.shown << rows.data(rows.index(row), rows.roleNames().key("finding")).value<GuardFindingItem>().title();
    return change;
}

TEST(GuardFindingRowsTest, ANewListTouchesOnlyTheRowsThatChanged)
{
    const GuardFinding a = sampleFinding("a"), b = sampleFinding("b"), c = sampleFinding("c"),
                       d = sampleFinding("d");
    // A copy keeps the id of `b`, so the model sees the same finding with new content: a changed
    // row, not one removed and another inserted.
    GuardFinding bVaulted = b;
    bVaulted.isQuarantined = true;
    // Findings are matched by identity. From a, b, c, d to a, d the neighbours b and c go in one
    // signal, "removed 1-2", while coming back they are inserted one by one, "inserted 1-1" then
    // "inserted 2-2". With nothing in common, the old rows all go before the first new one comes.
    // Kept findings in another order cause a reset.
    const struct
    {
        const char* name;
        QList<GuardFinding> before, after;
        QStringList emitted, shown;
    } cases[] = {
        {"the same list", {a, b, c}, {a, b, c}, {}, {"a", "b", "c"}},
        {"one finding changed", {a, b, c}, {a, bVaulted, c}, {"changed 1"}, {"a", "b", "c"}},
        {"a filter keeps two", {a, b, c, d}, {a, d}, {"removed 1-2"}, {"a", "d"}},
        {"the filter cleared", {a, d}, {a, b, c, d}, {"inserted 1-1", "inserted 2-2"}, {"a", "b", "c", "d"}},
        {"another scan", {a, b}, {c, d}, {"removed 0-1", "inserted 0-0", "inserted 1-1"}, {"c", "d"}},
        {"a new order starts over", {a, b, c}, {c, a, b}, {"reset"}, {"c", "a", "b"}},
        {"nothing left", {a, b}, {}, {"removed 0-1"}, {}},
    };
    for (const auto& row : cases) {
        const RowsChange change = apply(row.before, row.after);
        EXPECT_EQ(change.emitted, row.emitted) << row.name;
        EXPECT_EQ(change.shown, row.shown) << row.name;
    }
}

TEST(GuardFindingRowsTest, EachRowIsItsFindingAsAnItemWithTheControllersId)
{
    const GuardFinding finding = sampleFinding("Agent");
    GuardFindingRows rows;
    rows.setFindings({finding});
    const QVariant value = rows.data(rows.index(0), rows.roleNames().key("finding"));
    // Stops here on a wrong type, since value<GuardFindingItem>() would otherwise quietly give a
    // default item and the checks below would mislead.
    ASSERT_EQ(value.metaType(), QMetaType::fromType<GuardFindingItem>());
    EXPECT_EQ(value.value<GuardFindingItem>().record(), finding);
    EXPECT_EQ(value.value<GuardFindingItem>().id(), idText(finding.id));
    EXPECT_EQ(GuardFindingItem().id(), QString()) << "the empty item a screen starts with";
}

GuardFindingGroup group(FindingCategory category, QString countText, QList<GuardFinding> findings)
{
    // The title is derived from the category number, so two groups of one category share a title
    // and a case changes only the count text or the findings.
    return {category, QStringLiteral("title %1").arg(int(category)), std::move(countText), std::move(findings)};
}

TEST(GuardFindingGroupRowsTest, ACategoryKeepsItsRowAndItsCardsRowsAcrossNewLists)
{
    const GuardFinding a = sampleFinding("a"), b = sampleFinding("b"), c = sampleFinding("c");
    GuardFinding bVaulted = b;
    bVaulted.isQuarantined = true;
    const FindingCategory agent = FindingCategory::userLaunchAgent, malware = FindingCategory::malwareSignature,
                          extension = FindingCategory::browserExtension;
    // The signals are those of the outer model only. When b becomes bVaulted inside its group, the
    // outer rows emit nothing, and the loop below finds the new content in the nested rows. A
    // category that changes places is reported as a move, "moved 1-0", unlike the flat list, which
    // resets.
    const struct
    {
        const char* name;
        QList<GuardFindingGroup> before, after;
        QStringList emitted;
        QList<FindingCategory> shown;
        /// Whether the first category's findings are still the same rows object.
        bool keepsFirstFindings;
    } cases[] = {
        {"the same groups", {group(agent, "(1)", {a}), group(malware, "(1)", {b})},
         {group(agent, "(1)", {a}), group(malware, "(1)", {b})}, {}, {agent, malware}, true},
        {"one finding changed", {group(agent, "(1)", {a}), group(malware, "(1)", {b})},
         {group(agent, "(1)", {a}), group(malware, "(1)", {bVaulted})}, {}, {agent, malware}, true},
        {"a count changed", {group(agent, "(1)", {a})}, {group(agent, "(2)", {a, c})}, {"changed 0"}, {agent}, true},
        {"a category came", {group(agent, "(1)", {a})}, {group(malware, "(1)", {b}), group(agent, "(1)", {a})},
         {"inserted 0-0"}, {malware, agent}, false},
        {"a category left", {group(agent, "(1)", {a}), group(malware, "(1)", {b})}, {group(malware, "(1)", {b})},
         {"removed 0-0"}, {malware}, false},
        {"a category ranks higher", {group(agent, "(1)", {a}), group(extension, "(1)", {c})},
         {group(extension, "(1)", {c}), group(agent, "(1)", {a})}, {"moved 1-0"}, {extension, agent}, false},
        {"nothing left", {group(agent, "(1)", {a})}, {}, {"removed 0-0"}, {}, false},
    };
    for (const auto& row : cases) {
        GuardFindingGroupRows rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        rows.setGroups(row.before);
        const auto findingsAt = [&rows](int at) {
            return rows.data(rows.index(at), rows.roleNames().key("findings")).value<GuardFindingRows*>();
        };
        // Taken before the second list is set and later compared by address only. It is never
        // dereferenced, because the object need not outlive a category that left.
        GuardFindingRows* firstFindings = findingsAt(0);
        QStringList emitted;
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
            emitted << QStringLiteral("removed %1-%2").arg(first).arg(last);
        });
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            emitted << QStringLiteral("inserted %1-%2").arg(first).arg(last);
        });
        // The destination is the row before which the moved one goes, counted as Qt does before
        // the move, so 1 to 0 puts the second row on top.
        QObject::connect(&rows, &QAbstractItemModel::rowsMoved,
                         [&](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                             emitted << QStringLiteral("moved %1-%2").arg(from).arg(to);
                         });
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex&) {
            emitted << QStringLiteral("changed %1").arg(first.row());
        });
        QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { emitted << QStringLiteral("reset"); });
        rows.setGroups(row.after);
        EXPECT_EQ(emitted, row.emitted) << row.name;
        // The loop below uses the model's row numbers to index `row.after`, so the sizes must
        // agree before it runs.
        ASSERT_EQ(rows.rowCount(), row.after.size()) << row.name;
        for (int at = 0; at < rows.rowCount(); ++at) {
            const GuardFindingGroup& expected = row.after[at];
            EXPECT_EQ(rows.data(rows.index(at), rows.roleNames().key("title")).toString(), expected.title) << row.name;
            EXPECT_EQ(rows.data(rows.index(at), rows.roleNames().key("countText")).toString(), expected.countText)
                << row.name;
            EXPECT_EQ(findingsAt(at)->findings(), expected.findings) << row.name;
        }
        // Checked only where the same category stays in row 0. A false flag makes no claim: in "a
        // category came" the agent group lives on, but in row 1. With no rows left there is
        // nothing to look up.
        if (row.keepsFirstFindings)
            EXPECT_EQ(findingsAt(0), firstFindings) << row.name << ": the cards' rows live on";
    }
}

} // namespace
} // namespace zelvix::test
