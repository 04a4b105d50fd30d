// The auditors' order: suspicious items first, then by name as the locale's case-insensitive
// collation orders it, equal names in the order they came. The sort compares keys made once
// per name; its order must be the one a comparison of the names themselves gives.
#include "AuditorSupport.h"

#include <QCollator>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvix {
namespace {

struct Row
{
    QString name;
    bool suspicious;
    int arrived;
};

QList<Row> rowsOf(const QStringList& names, const QList<bool>& suspicious)
{
    QList<Row> rows;
    for (qsizetype i = 0; i < names.size(); ++i)
        rows.append({names[i], suspicious.value(i), int(i)});
    return rows;
}

/// The order by the collator's own comparison of every pair.
QList<int> comparedOrder(QList<Row> rows)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (a.suspicious != b.suspicious)
            return a.suspicious;
        return collator.compare(a.name, b.name) < 0;
    });
    QList<int> order;
    for (const Row& row : rows)
        order.append(row.arrived);
    return order;
}

TEST(AuditorSupport, SortsSuspiciousFirstThenByCollatedNameKeepingEqualNamesInOrder)
{
    struct Case
    {
        const char* label;
        QStringList names;
        QList<bool> suspicious;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {QStringLiteral("sshd")}, {false}},
        {"case is ignored, equal names keep their order",
         {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("ALPHA"),
          QStringLiteral("Beta")},
         {}},
        {"suspicious first, each part by name",
         {QStringLiteral("zsh"), QStringLiteral("cupsd"), QStringLiteral("nc"), QStringLiteral("avahi"),
          QStringLiteral("bash")},
         {false, false, true, false, true}},
        {"accents, digits, an empty name and many alike",
         {QStringLiteral("Émile"), QStringLiteral("emile"), QStringLiteral("zeta"), QString(),
          QStringLiteral("worker10"), QStringLiteral("worker9"), QStringLiteral("planted"), QStringLiteral("planted"),
          QStringLiteral("émile"), QStringLiteral("Zeta"), QStringLiteral("planted")},
         {false, true, false, false, false, false, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QList<Row> rows = rowsOf(c.names, c.suspicious);
        const QList<int> expected = comparedOrder(rows);
        AuditorSupport::sortSuspiciousFirst(
            rows, [](const Row& row) { return row.suspicious; }, [](const Row& row) { return row.name; });
        QList<int> order;
        for (const Row& row : rows)
            order.append(row.arrived);
        EXPECT_EQ(order, expected);
    }
}

} // namespace
} // namespace zelvix
