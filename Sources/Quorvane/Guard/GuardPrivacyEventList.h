#pragma once

#include "PrivacyAccessEvent.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The recent camera and microphone uses as QML holds them, newest first as the controller keeps them. The presenters read them back as the records.
class GuardPrivacyEventList
{
    Q_GADGET
    QML_VALUE_TYPE(guardPrivacyEventList)
    Q_PROPERTY(int count READ count)

public:
    GuardPrivacyEventList() = default;
    explicit GuardPrivacyEventList(QList<PrivacyAccessEvent> records) : m_records(std::move(records)) {}

    const QList<PrivacyAccessEvent>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<PrivacyAccessEvent> m_records;
};

} // namespace zelvix
