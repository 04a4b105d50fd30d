#pragma once

#include "GuardFinding.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The findings a list of the findings screen shows, one row each with its `GuardFindingItem`
/// as `modelData`. A new list removes the rows that left, inserts the new ones and changes the
/// rows whose finding changed, so the screen keeps every other card as it is.
class GuardFindingRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by GuardFindingsListModel")

public:
    using QAbstractListModel::QAbstractListModel;

    void setFindings(const QList<GuardFinding>& findings);
    const QList<GuardFinding>& findings() const { return m_findings; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<GuardFinding> m_findings;
};

} // namespace zelvix
