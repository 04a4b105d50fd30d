#pragma once

#include "CategoryPill.h"
#include "duplicates/FileCategoryFromName.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of a file finder's category bar.
// The base is named in full: QML's type information finds a gadget's base by that name.
struct FileCategoryPill : zelvix::CategoryPill
{
    Q_GADGET
    QML_VALUE_TYPE(fileCategoryPill)
    /// What choosing the pill passes back.
    Q_PROPERTY(zelvix::FileCategories::FileCategory category MEMBER category CONSTANT)

public:
    FileCategory category = FileCategory::all;

    friend bool operator==(const FileCategoryPill&, const FileCategoryPill&) = default;
};

} // namespace zelvix
