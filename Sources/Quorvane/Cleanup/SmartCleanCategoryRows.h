#pragma once

#include "SelectionMark.h"
#include "SmartCleanCategoryRow.h"

#include "InPlaceRows.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One smart-clean category with its check box, the selected ones of its shown items and
/// whether it is open.
struct SmartCleanCategoryEntry
{
    SmartCleanCategoryRow row;
    SelectionMark mark;
    QStringList selectedItemIDs;
    bool isExpanded = false;
    bool operator==(const SmartCleanCategoryEntry&) const = default;
};

/// The smart-clean categories as the list draws them, with each one's selection and whether it
/// is open (QML type `SmartCleanCategoryRows`, made by `DiskScanViewState`). `update` shows new
/// rows in place (`InPlaceRows`, by category id): a category that came is inserted, one that
/// went is removed, and a row whose selection, opening or content changed reports only those
/// roles, so a click redraws its own row and nothing else. Main thread.
class SmartCleanCategoryRows : public InPlaceRows<SmartCleanCategoryEntry>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DiskScanViewState")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        /// The category's id (for object names and lookups).
        categoryIdRole = Qt::UserRole + 1,
        /// `smartCleanCategoryRow`.
        rowRole,
        /// `selectionMark` of the header's check box.
        markRole,
        /// The ids of the shown item rows that are selected.
        selectedItemIDsRole,
        isExpandedRole,
    };
    Q_ENUM(Role)

    using Entry = SmartCleanCategoryEntry;

    explicit SmartCleanCategoryRows(QObject* parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const Entry& entry(int index) const { return m_rows[index]; }
    /// Shows `entries` (ids unique, in display order) in place of the current rows.
    void update(QList<Entry> entries);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
};

} // namespace zelvix
