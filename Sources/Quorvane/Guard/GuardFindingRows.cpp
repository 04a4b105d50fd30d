#include "GuardFindingRows.h"

#include "GuardFindingItem.h"

#include <QSet>

namespace zelvix {
namespace {

constexpr int findingRole = Qt::UserRole + 1;

} // namespace

void GuardFindingRows::setFindings(const QList<GuardFinding>& findings)
{
    QSet<QUuid> kept;
    for (const GuardFinding& finding : findings)
        kept.insert(finding.id);
    // The rows that leave, from the end so the rows before keep their numbers.
    for (qsizetype row = m_findings.size() - 1; row >= 0; --row) {
        if (kept.contains(m_findings[row].id))
            continue;
        qsizetype first = row;
        while (first > 0 && !kept.contains(m_findings[first - 1].id))
            --first;
        beginRemoveRows({}, int(first), int(row));
        m_findings.remove(first, row - first + 1);
        endRemoveRows();
        row = first;
    }
    // The rows that stay keep their order (a filter or a new scan never reorders); the new ones
    // go in where they belong. Anything else starts the list over.
    QSet<QUuid> present;
    for (const GuardFinding& finding : std::as_const(m_findings))
        present.insert(finding.id);
    for (qsizetype row = 0; row < findings.size(); ++row) {
        if (row < m_findings.size() && m_findings[row].id == findings[row].id) {
            if (!(m_findings[row] == findings[row])) {
                m_findings[row] = findings[row];
                emit dataChanged(index(int(row)), index(int(row)), {findingRole});
            }
            continue;
        }
        if (present.contains(findings[row].id)) {
            beginResetModel();
            m_findings = findings;
            endResetModel();
            return;
        }
        beginInsertRows({}, int(row), int(row));
        m_findings.insert(row, findings[row]);
        endInsertRows();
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
