#include "shared/RecycledRowIds.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// One key per letter.
QList<QString> keys(const char* letters)
{
    QList<QString> out;
    for (const char* letter = letters; *letter; ++letter)
        out.append(QString(QLatin1Char(*letter)));
    return out;
}

TEST(RecycledRowIdsTest, AnEntryKeepsItsRowAndANewcomerTakesARowThatWasLeft)
{
    const struct
    {
        const char* before;
        const char* after;
        QStringList rows;
    } cases[] = {
        // "abc" had rows 0, 1, 2.
        {"abc", "abc", {"0", "1", "2"}},
        {"abc", "cab", {"2", "0", "1"}},
        // b went, x came: x takes b's row.
        {"abc", "axc", {"0", "1", "2"}},
        // Two left, two came: in the order the leavers stood.
        {"abc", "yxb", {"0", "2", "1"}},
        // More came than left: the rest get rows never used.
        {"abc", "axyc", {"0", "1", "3", "2"}},
        {"abc", "", {}},
        // An entry listed twice is a newcomer the second time.
        {"abc", "aab", {"0", "2", "1"}},
    };
    for (const auto& c : cases) {
        RecycledRowIds ids;
        ids.assign(keys(c.before));
        EXPECT_EQ(ids.assign(keys(c.after)), c.rows) << c.before << " > " << c.after;
    }
}

TEST(RecycledRowIdsTest, ARowIsNeverGivenTwiceOverManyChanges)
{
    RecycledRowIds ids;
    const char* lists[] = {"abcd", "dcba", "aefg", "gfe", "", "hh", "ahbh", "abcdefgh"};
    for (const char* list : lists) {
        const QList<QString> rows = ids.assign(keys(list));
        EXPECT_EQ(QSet<QString>(rows.cbegin(), rows.cend()).size(), rows.size()) << list;
    }
}

} // namespace
