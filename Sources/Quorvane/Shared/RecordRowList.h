#pragma once

#include "InPlaceRows.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of a `RecordRowList`.
struct RecordRow
{
    QString id;
    /// A value holding the screen's record.
    QVariant record;
    bool isSelected = false;
};

/// The rows of a screen's selectable list (QML type `RecordRowList`, made by its screen
/// model): each row a typed record (`record`, a value type of the screen's own) and whether it
/// is selected. New rows replace the shown ones in place (`InPlaceRows`): a selection click
/// redraws one check box, a removed entry removes its row. Main thread.
class RecordRowList : public InPlaceRows<RecordRow>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        /// The screen's record for the row (QML: `record`).
        recordRole = Qt::UserRole + 1,
        /// The record's id (for object names).
        rowIdRole,
        isSelectedRole,
    };
    Q_ENUM(Role)

    using Row = RecordRow;

    explicit RecordRowList(QObject* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const Row& row(int index) const { return m_rows[index]; }
    /// Shows `rows` in place of the current ones.
    void show(QList<Row> rows);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
};

} // namespace zelvix
