#pragma once

#include "RecordListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class StorageLensScreenModel;

/// What the storage lens gives the drilled-into folder's card and its rows (`lens.folder`): the
/// listing, its total and an item's buttons, by the item's id. Every value and operation is the
/// screen model's own under the same name, announced when the screen model announces it; the
/// overview, the breadcrumbs and the Trash confirmation stay on the screen model.
class StorageLensFolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through StorageLensScreenModel.folder")
    Q_PROPERTY(bool isDrillingDown READ isDrillingDown NOTIFY isDrillingDownChanged)
    /// The drilled-into folder's items, `StorageLensItem`s.
    Q_PROPERTY(zelvix::RecordListModel* folderItems READ folderItems CONSTANT)
    Q_PROPERTY(QString folderTotalText READ folderTotalText NOTIFY folderTotalTextChanged)
    Q_PROPERTY(double folderTotalBytes READ folderTotalBytes NOTIFY folderTotalBytesChanged)

public:
    explicit StorageLensFolder(StorageLensScreenModel& owner);

    bool isDrillingDown() const;
    RecordListModel* folderItems() const;
    QString folderTotalText() const;
    double folderTotalBytes() const;

    /// `StorageLensScreenModel::shareBarWidth`.
    Q_INVOKABLE double shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const;
    /// `StorageLensScreenModel::drillDown`.
    Q_INVOKABLE void drillDown(const QString& id);
    /// `StorageLensScreenModel::reveal`.
    Q_INVOKABLE void reveal(const QString& id);
    /// `StorageLensScreenModel::askToTrash`.
    Q_INVOKABLE void askToTrash(const QString& id);

signals:
    void isDrillingDownChanged();
    void folderTotalTextChanged();
    void folderTotalBytesChanged();

private:
    StorageLensScreenModel& m_owner;
};

} // namespace zelvix
