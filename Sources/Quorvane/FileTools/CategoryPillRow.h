#pragma once

#include "FileCategoryPill.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of a file finder's category bar.
struct CategoryPillRow
{
    Q_GADGET
    QML_VALUE_TYPE(categoryPillRow)
    Q_PROPERTY(QList<zelvix::FileCategoryPill> pills MEMBER pills CONSTANT)

public:
    QList<FileCategoryPill> pills;

    friend bool operator==(const CategoryPillRow&, const CategoryPillRow&) = default;
};

} // namespace zelvix
