#pragma once

#include "FinderFilterPill.h"
#include "LargeFile.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of the large-file finder's sort bar.
// The base is named in full: QML's type information finds a gadget's base by that name.
struct LargeFileSortPill : zelvix::FinderFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(largeFileSortPill)
    /// What choosing the pill passes back.
    Q_PROPERTY(zelvix::LargeFileSortModes::LargeFileSortMode mode MEMBER mode CONSTANT)

public:
    LargeFileSortMode mode = LargeFileSortMode::size;

    friend bool operator==(const LargeFileSortPill&, const LargeFileSortPill&) = default;
};

} // namespace zelvix
