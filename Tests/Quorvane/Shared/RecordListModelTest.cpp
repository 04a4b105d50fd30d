#include "RecordListModel.h"
#include "RowChangeLog.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::RowChangeLog;

namespace {

struct Row
{
    Q_GADGET
    Q_PROPERTY(QString rowId MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool ticked MEMBER ticked)

public:
    QString id;
    QString title;
    bool ticked = false;
    friend bool operator==(const Row&, const Row&) = default;
};

/// One row per letter, named by it; a capital letter is the row of its small one, ticked.
std::vector<Row> rows(const QString& ids)
{
    std::vector<Row> out;
    for (const QChar letter : ids) {
        const QChar id = letter.toLower();
        out.push_back({id, QStringLiteral("title ") + id, letter.isUpper()});
    }
    return out;
}

QString idsOf(const RecordList<Row>& list)
{
    QString out;
    for (const Row& row : list.rows())
        out += row.ticked ? row.id.toUpper() : row.id;
    return out;
}

TEST(RecordListModelTest, MergesANewListRowByRow)
{
    const struct
    {
        const char* before;
        const char* after;
        QStringList changes;
    } cases[] = {
        {"", "abc", {"+0..2"}},
        {"abc", "", {"-0..2"}},
        {"abcde", "ace", {"-1..1", "-2..2"}},
        {"ace", "abcde", {"+1..1", "+3..3"}},
        {"abc", "abc", {}},
        {"abcd", "bd", {"-0..0", "-1..1"}},
        // A new order: the fewest rows move, the others keep their places.
        {"abc", "cab", {"^2..2>0"}},
        {"abcd", "bcda", {"^0..0>4"}},
        {"abc", "cba", {"^1..1>3", "^0..0>3"}},
        // Rows that left go first, then those out of order move, then new ones come in.
        {"abcde", "xdbe", {"-0..0", "-1..1", "^0..0>2", "+0..0"}},
        {"ab", "xy", {"-0..1", "+0..1"}},
        {"abc", "aBc", {"~1..1 ticked"}},
        // A row that moves and changes names the roles that changed at its new place.
        {"abc", "Cab", {"^2..2>0", "~0..0 ticked"}},
        // An id listed twice shows twice; the first keeps its row.
        {"a", "aA", {"+1..1"}},
    };
    for (const auto& c : cases) {
        RecordList<Row> list;
        list.setRows(rows(QString::fromLatin1(c.before)));
        RowChangeLog changes(list);
        int counted = 0;
        QObject::connect(&list, &RecordListModel::countChanged, [&counted] { ++counted; });
        list.setRows(rows(QString::fromLatin1(c.after)));
        EXPECT_EQ(idsOf(list), QString::fromLatin1(c.after)) << c.before << " > " << c.after;
        EXPECT_EQ(changes.log, c.changes) << c.before << " > " << c.after;
        EXPECT_EQ(list.count(), int(std::strlen(c.after)));
        EXPECT_EQ(counted, std::strlen(c.before) == std::strlen(c.after) ? 0 : 1) << c.before << " > " << c.after;
        // What a delegate reads, role by role.
        const std::vector<Row> wanted = rows(QString::fromLatin1(c.after));
        ASSERT_EQ(list.rowCount(), int(wanted.size()));
        const QHash<int, QByteArray> names = list.roleNames();
        for (int row = 0; row < list.rowCount(); ++row) {
            const QModelIndex at = list.index(row);
            EXPECT_EQ(list.data(at, names.key("rowId")).toString(), wanted[std::size_t(row)].id);
            EXPECT_EQ(list.data(at, names.key("title")).toString(), wanted[std::size_t(row)].title);
            EXPECT_EQ(list.data(at, names.key("ticked")).toBool(), wanted[std::size_t(row)].ticked);
        }
    }
}

TEST(RecordListModelTest, ALongListInANewOrderComesInAgainRatherThanRowByRow)
{
    // Seventy rows reversed: one keeps its place (the last, now first), the rest would be a
    // signal each.
    QString forwards;
    for (int letter = 0; letter < 70; ++letter)
        forwards += QChar(0x4E00 + letter); // letters without a case
    QString backwards = forwards;
    std::reverse(backwards.begin(), backwards.end());
    RecordList<Row> list;
    list.setRows(rows(forwards));
    RowChangeLog changes(list);
    list.setRows(rows(backwards));
    EXPECT_EQ(idsOf(list), backwards);
    EXPECT_EQ(changes.log, (QStringList{"-0..68", "+1..69"}));
}

TEST(RecordListModelTest, AChangedRowNamesOnlyTheRolesThatChanged)
{
    RecordList<Row> list;
    list.setRows(rows("abc"));
    int counted = 0;
    QObject::connect(&list, &RecordListModel::countChanged, [&counted] { ++counted; });
    RowChangeLog changes(list);

    std::vector<Row> next = rows("abc");
    next[1].ticked = true;
    list.setRows(next);
    EXPECT_EQ(changes.log, QStringList{"~1..1 ticked"});
    const QHash<int, QByteArray> names = list.roleNames();
    EXPECT_TRUE(list.data(list.index(1), names.key("ticked")).toBool());
    EXPECT_EQ(list.data(list.index(1), names.key("title")).toString(), "title b");
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(names.size(), 3);
}

} // namespace

#include "RecordListModelTest.moc"
