#pragma once

#include "FindingCategory.h"
#include "GuardFindingRows.h"
#include "guard/GuardFindingsPresenter.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// The categories of the findings screen while it groups, one row each: `title`, `countText`
/// and `findings`, the group's own `GuardFindingRows`. A category keeps its row while it has
/// findings: a new list changes the rows whose title or count changed, hands each group's
/// findings to its own rows (which change in place in turn), moves a category whose rank
/// changed and inserts or removes only the categories that came or went. Main thread.
class GuardFindingGroupRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by GuardFindingsListModel")

public:
    using QAbstractListModel::QAbstractListModel;

    void setGroups(const QList<GuardFindingGroup>& groups);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        FindingCategory category;
        QString title;
        QString countText;
        GuardFindingRows* findings;
    };
    qsizetype rowOf(FindingCategory category, qsizetype from) const;

    std::vector<Row> m_rows;
};

} // namespace zelvix
