/*
 * Names the single record role `modelData`, the name delegates read.
 */
#include "RowListModel.h"

namespace zelvix {

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{recordRole, "modelData"}};
}

} // namespace zelvix
