#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

namespace zelvix {

/// A list of value types (`Q_GADGET` records) as QML takes it for a `Repeater` or a `ListView`:
/// variants that each hold one typed value, so delegates read typed properties.
template <typename T> QVariantList valueList(const QList<T>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace zelvix
