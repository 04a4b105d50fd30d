#pragma once

#include "SelectionMark.h"
#include "SmartCleanCategoryRow.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// The smart-clean categories as the list draws them, with each one's selection and whether it
/// is open (QML type `SmartCleanCategoryRows`, made by `DiskScanViewState`). `update` compares
/// the new rows with the shown ones by category id: a category that came is inserted, one that
/// went is removed, and a row whose selection, opening or content changed reports only those
/// roles, so a click redraws its own row and nothing else. Main thread.
class SmartCleanCategoryRows : public QAbstractListModel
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

    struct Entry
    {
        SmartCleanCategoryRow row;
        SelectionMark mark;
        QStringList selectedItemIDs;
        bool isExpanded = false;
        bool operator==(const Entry&) const = default;
    };

    explicit SmartCleanCategoryRows(QObject* parent = nullptr);

    int count() const { return int(m_entries.size()); }
    const Entry& entry(int index) const { return m_entries[std::size_t(index)]; }
    const std::vector<Entry>& entries() const { return m_entries; }
    /// Shows `entries` (ids unique, in display order) in place of the current rows.
    void update(std::vector<Entry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void replaceAt(int index, Entry entry);

    std::vector<Entry> m_entries;
};

} // namespace zelvix
