#include "VariantRecords.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QObject>
#include <QSequentialIterable>
#include <QVariantMap>

namespace zelvix::VariantRecords {
namespace {

QVariant unwrap(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

QVariant field(const QVariant& recordValue, const char* name)
{
    const QVariant record = unwrap(recordValue);
    if (record.metaType() == QMetaType::fromType<QVariantMap>())
        return record.toMap().value(QString::fromLatin1(name));
    if (record.metaType() == QMetaType::fromType<QVariantHash>())
        return record.toHash().value(QString::fromLatin1(name));
    if (record.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        const QObject* object = record.value<QObject*>();
        return object ? object->property(name) : QVariant();
    }
    if (const QMetaObject* meta = record.metaType().metaObject();
        meta && record.metaType().flags().testFlag(QMetaType::IsGadget)) {
        const int index = meta->indexOfProperty(name);
        if (index >= 0)
            return meta->property(index).readOnGadget(record.constData());
    }
    return {};
}

ProcessInfoEntry processEntry(const QVariant& record)
{
    ProcessInfoEntry entry;
    if (const QVariant v = field(record, "id"); v.isValid())
        entry.id = v.toInt();
    if (const QVariant v = field(record, "name"); v.isValid())
        entry.name = v.toString();
    if (const QVariant v = field(record, "cpuPercent"); v.isValid())
        entry.cpuPercent = v.toDouble();
    if (const QVariant v = field(record, "memoryPercent"); v.isValid())
        entry.memoryPercent = v.toDouble();
    if (const QVariant v = field(record, "memoryBytes"); v.isValid())
        entry.memoryBytes = v.toULongLong();
    return entry;
}

QVariantList elements(const QVariant& listValue)
{
    const QVariant list = unwrap(listValue);
    if (list.metaType() == QMetaType::fromType<QVariantList>())
        return list.toList();
    QVariantList out;
    if (list.canConvert<QSequentialIterable>()) {
        const QSequentialIterable iterable = list.value<QSequentialIterable>();
        for (const QVariant& element : iterable)
            out.append(element);
    }
    return out;
}

QSet<qint32> idSet(const QVariant& ids)
{
    QSet<qint32> set;
    for (const QVariant& id : elements(ids))
        set.insert(id.toInt());
    return set;
}

QSet<QString> textSet(const QVariant& texts)
{
    QSet<QString> set;
    for (const QVariant& text : elements(texts))
        set.insert(text.toString());
    return set;
}

} // namespace zelvix::VariantRecords
