#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zelvix::test {

/// What a list model told its views, as text: "-1..2" removed rows 1 to 2, "+0..0" inserted
/// row 0, "^2..2>0" moved row 2 to before row 0 (the views' numbering before the move),
/// "~3..3 ticked" changed row 3 in the roles named, "reset".
class RowChangeLog
{
public:
    explicit RowChangeLog(QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            log.append(QStringLiteral("-%1..%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            log.append(QStringLiteral("+%1..%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int before) {
                             log.append(QStringLiteral("^%1..%2>%3").arg(first).arg(last).arg(before));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this, &model](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                             QStringList names;
                             for (int role : roles)
                                 names.append(QString::fromUtf8(model.roleNames().value(role)));
                             log.append(QStringLiteral("~%1..%2 %3").arg(from.row()).arg(to.row()).arg(names.join(' ')));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { log.append(QStringLiteral("reset")); });
    }

    QStringList log;
};

} // namespace zelvix::test
