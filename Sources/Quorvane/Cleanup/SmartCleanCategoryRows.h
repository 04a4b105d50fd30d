#pragma once

#include "RecordListModel.h"
#include "SelectionMark.h"
#include "SmartCleanCategoryRow.h"

#include <QStringList>

namespace zelvix {

/// One smart-clean category as its row shows it, a role each: the category, its check box, the
/// selected ones of its shown items and whether it is open. A click changes the roles it
/// touches (the mark, the selected ids, the opening), so the row and its item rows live on.
struct SmartCleanCategoryEntry
{
    Q_GADGET
    Q_PROPERTY(QString categoryId MEMBER id CONSTANT)
    Q_PROPERTY(zelvix::SmartCleanCategoryRow row MEMBER row CONSTANT)
    Q_PROPERTY(zelvix::SelectionMark mark MEMBER mark CONSTANT)
    Q_PROPERTY(QStringList selectedItemIDs MEMBER selectedItemIDs CONSTANT)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded CONSTANT)

public:
    QString id;
    SmartCleanCategoryRow row;
    SelectionMark mark;
    QStringList selectedItemIDs;
    bool isExpanded = false;

    bool operator==(const SmartCleanCategoryEntry&) const = default;
};

/// The smart-clean categories as the list draws them (made by `DiskScanViewState`), merged in
/// place by category id.
using SmartCleanCategoryRows = RecordList<SmartCleanCategoryEntry>;

} // namespace zelvix
