// The rows the hub's lists show: a new list from a presenter changes only the rows that differ.

#include "GuardRecordRows.h"
#include "PrivacyHubSectionItem.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// Uses one text for all three name fields. Two sections with the same name are equal unless `lit`
// differs, which is how a step changes a row without changing its name.
QVariant section(const char* name, bool lit = false)
{
    return QVariant::fromValue(
        PrivacyHubSectionItem{PrivacySection::hardware, name, name, name, {}, QStringLiteral("cpu"), lit});
}

} // namespace

TEST(GuardRecordRowsTest, ANewListChangesOnlyTheRowsThatDifferAndNeverResets)
{
    GuardRecordRows rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies live through all the steps. The row spies are emptied along the way, while `reset`
    // and `counted` add up until the end.
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy counted(&rows, &GuardRecordRows::countChanged);
    // The rows signals carry the parent first and then the first and last row, hence the arguments
    // 1 and 2.
    const auto span = [](const QList<QVariant>& signal) {
        return QString::number(signal[1].toInt()) + "-" + QString::number(signal[2].toInt());
    };
    const auto changedRows = [&changed] {
        QStringList out;
        for (const QList<QVariant>& signal : std::as_const(changed))
            out << QString::number(signal[0].toModelIndex().row()) + "-" + QString::number(signal[1].toModelIndex().row());
        // Empties the spy once it is read, which is why the loop clears only the other two. A
        // second call within one step would give an empty list.
        changed.clear();
        return out;
    };

    struct Step
    {
        const char* what;
        QVariantList records;
        QStringList inserted;
        QStringList removed;
        QStringList changed;
    };
    // Rows are compared by position, not by identity. Going from a, b to x removes the surplus row
    // 1 and rewrites row 0, although x is a new record. Growing from x to x, y, z adds "1-2" as
    // one range.
    const Step steps[] = {
        {"the first list goes in at once", {section("a"), section("b"), section("c")}, {"0-2"}, {}, {}},
        {"a click lights one row", {section("a"), section("b", true), section("c")}, {}, {}, {"1-1"}},
        {"the same list again", {section("a"), section("b", true), section("c")}, {}, {}, {}},
        {"a dismiss takes the last row", {section("a"), section("b", true)}, {}, {"2-2"}, {}},
        {"a shorter list of others", {section("x")}, {}, {"1-1"}, {"0-0"}},
        {"a longer one", {section("x"), section("y"), section("z")}, {"1-2"}, {}, {}},
        {"none", {}, {}, {"0-2"}, {}},
    };
    // The steps share one model, and each starts from the list the step before left behind, so
    // their order is part of the test.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        inserted.clear();
        removed.clear();
        rows.setRecords(step.records);
        QStringList in, out;
        for (const QList<QVariant>& signal : std::as_const(inserted))
            in << span(signal);
        for (const QList<QVariant>& signal : std::as_const(removed))
            out << span(signal);
        EXPECT_EQ(in, step.inserted);
        EXPECT_EQ(out, step.removed);
        EXPECT_EQ(changedRows(), step.changed);
        // Guards the indexing of step.records in the loop below.
        ASSERT_EQ(rows.rowCount(), step.records.size());
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex index = rows.index(row);
            EXPECT_EQ(rows.data(index, rows.roleNames().key("record")), step.records[row]);
        }
        EXPECT_EQ(rows.records(), step.records);
    }
    EXPECT_TRUE(reset.isEmpty());
    // The row count goes 0, 3, 3, 3, 2, 1, 3, 0 over the seven steps. It stays the same in two of
    // them, which leaves five signals.
    EXPECT_EQ(counted.size(), 5) << "every step that changed the number of rows, and only those";
}
