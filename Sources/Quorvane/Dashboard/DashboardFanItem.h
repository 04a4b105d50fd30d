#pragma once

#include "monitoring/FanReading.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One fan's speed. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardFanItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardFan)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int rpm READ rpm CONSTANT)

public:
    DashboardFanItem() = default;
    explicit DashboardFanItem(FanReading record) : m_record(std::move(record)) {}

    const FanReading& record() const { return m_record; }

    QString name() const { return m_record.name; }
    int rpm() const { return m_record.rpm; }

    friend bool operator==(const DashboardFanItem&, const DashboardFanItem&) = default;

private:
    FanReading m_record;
};

} // namespace zelvix
