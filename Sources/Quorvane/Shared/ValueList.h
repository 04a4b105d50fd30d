#pragma once

#include <QVariant>
#include <QVariantList>

namespace zelvix {

/// `values` as the list QML reads: each a value of its `Q_GADGET` type, so a delegate's
/// `modelData` is typed. (Qt 6.4 reads no list of a value type of ours directly.)
template <typename Container> QVariantList valueList(const Container& values)
{
    QVariantList out;
    out.reserve(qsizetype(values.size()));
    for (const auto& value : values)
        out.append(QVariant::fromValue(value));
    return out;
}

} // namespace zelvix
