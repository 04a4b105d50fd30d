#include "GuardFindingRows.h"

#include "GuardFindingItem.h"

#include <algorithm>

namespace zelvix {
namespace {

constexpr int findingRole = Qt::UserRole + 1;

bool sameFindings(const QList<GuardFinding>& a, const QList<GuardFinding>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const GuardFinding& x, const GuardFinding& y) { return x.id == y.id; });
}

} // namespace

void GuardFindingRows::setFindings(const QList<GuardFinding>& findings)
{
    if (!sameFindings(m_findings, findings)) {
        beginResetModel();
        m_findings = findings;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < findings.size(); ++row) {
        if (m_findings[row] == findings[row])
            continue;
        m_findings[row] = findings[row];
        emit dataChanged(index(int(row)), index(int(row)), {findingRole});
    }
}

int GuardFindingRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_findings.size());
}

QVariant GuardFindingRows::data(const QModelIndex& index, int role) const
{
    if (role != findingRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(GuardFindingItem(m_findings[index.row()]));
}

QHash<int, QByteArray> GuardFindingRows::roleNames() const
{
    return {{findingRole, "finding"}};
}

} // namespace zelvix
