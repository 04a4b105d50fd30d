#pragma once

#include "FinderFilterPill.h"
#include "LargeFile.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of the large-file finder's age bar.
// The base is named in full: QML's type information finds a gadget's base by that name.
struct LargeFileAgePill : zelvix::FinderFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(largeFileAgePill)
    /// What choosing the pill passes back.
    Q_PROPERTY(zelvix::LargeFileAgeFilters::LargeFileAgeFilter age MEMBER age CONSTANT)

public:
    LargeFileAgeFilter age = LargeFileAgeFilter::all;

    friend bool operator==(const LargeFileAgePill&, const LargeFileAgePill&) = default;
};

} // namespace zelvix
