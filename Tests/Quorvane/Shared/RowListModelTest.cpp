#include "RowListModel.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zelvix;

namespace {

struct Record
{
    QString id;
    int value = 0;
    friend bool operator==(const Record&, const Record&) = default;
};

using Records = std::vector<Record>;

struct RowsCase
{
    const char* name;
    Records before;
    Records after;
    /// What the views are told, in order.
    QStringList events;
};

class RowListModelTest : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(RowListModelTest, ANewListTellsOnlyWhatChanged)
{
    const RowsCase& c = GetParam();
    RowList<Record> rows;
    rows.setRecords(c.before);
    QStringList events;
    QObject::connect(&rows, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { events << QStringLiteral("remove %1-%2").arg(first).arg(last); });
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int) { events << QStringLiteral("insert %1").arg(first); });
    QObject::connect(&rows, &QAbstractItemModel::rowsMoved, [&](const QModelIndex&, int from, int, const QModelIndex&, int to) {
        events << QStringLiteral("move %1>%2").arg(from).arg(to);
    });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& top, const QModelIndex&) { events << QStringLiteral("change %1").arg(top.row()); });
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { events << QStringLiteral("reset"); });
    int counts = 0;
    QObject::connect(&rows, &RowListModel::countChanged, [&] { ++counts; });

    rows.setRecords(c.after);

    EXPECT_EQ(events, c.events);
    EXPECT_EQ(rows.records(), c.after);
    EXPECT_EQ(counts, c.before.size() == c.after.size() ? 0 : 1);
    ASSERT_EQ(rows.count(), int(c.after.size()));
    const int role = rows.roleNames().key("modelData");
    for (int row = 0; row < rows.count(); ++row)
        EXPECT_EQ(rows.data(rows.index(row), role).value<Record>(), c.after[std::size_t(row)]);
}

const Records abc{{"a", 1}, {"b", 2}, {"c", 3}};

INSTANTIATE_TEST_SUITE_P(
    Lists, RowListModelTest,
    ::testing::Values(RowsCase{"same", abc, abc, {}},
                      RowsCase{"oneChanged", abc, {{"a", 1}, {"b", 20}, {"c", 3}}, {"change 1"}},
                      RowsCase{"middleLeaves", abc, {{"a", 1}, {"c", 3}}, {"remove 1-1"}},
                      RowsCase{"allLeave", abc, {}, {"remove 2-2", "remove 1-1", "remove 0-0"}},
                      RowsCase{"newInTheMiddle", abc, {{"a", 1}, {"x", 9}, {"b", 2}, {"c", 3}}, {"insert 1"}},
                      RowsCase{"fromNothing", {}, {{"a", 1}, {"b", 2}}, {"insert 0", "insert 1"}},
                      RowsCase{"lastMovesFirstChanged", abc, {{"c", 30}, {"a", 1}, {"b", 2}}, {"move 2>0", "change 0"}},
                      RowsCase{"repeatedId", {{"a", 1}}, {{"a", 1}, {"a", 2}}, {"insert 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
