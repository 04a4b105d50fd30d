#pragma once

#include "ProcessInfoEntry.h"

#include <QSet>
#include <QString>
#include <QVariant>

namespace zelvix::VariantRecords {

/// A named field of a record as QML hands it over: a map, an object's property or a
/// value type's (gadget's) property. Invalid when the record has no such field.
QVariant field(const QVariant& record, const char* name);
/// The process entry fields a row shows (id, name, cpuPercent, memoryPercent,
/// memoryBytes), read from such a record; absent fields keep their defaults.
ProcessInfoEntry processEntry(const QVariant& record);
/// Process ids from a list or set of numbers.
QSet<qint32> idSet(const QVariant& ids);
/// Texts from a list or set (action keys given by name).
QSet<QString> textSet(const QVariant& texts);
/// The elements of a list-like value.
QVariantList elements(const QVariant& list);

} // namespace zelvix::VariantRecords
