/*
 * Turns a list-like variant into a plain QVariantList, unwrapping a script value first and copying
 * other sequences element by element.
 */
#include "VariantRecords.h"

#include <QJSValue>
#include <QSequentialIterable>

namespace zelvix::VariantRecords {

QVariantList elements(const QVariant& listValue)
{
    // A script array comes wrapped in a QJSValue, which the type tests below would not recognise.
    const QVariant list = listValue.metaType() == QMetaType::fromType<QJSValue>()
                              ? listValue.value<QJSValue>().toVariant()
                              : listValue;
    if (list.metaType() == QMetaType::fromType<QVariantList>())
        return list.toList();
    QVariantList out;
    if (list.canConvert<QSequentialIterable>()) {
        const QSequentialIterable iterable = list.value<QSequentialIterable>();
        for (const QVariant& element : iterable)
            out.append(element);
    }
    // Still empty when the value cannot be iterated.
    return out;
}

} // namespace zelvix::VariantRecords
