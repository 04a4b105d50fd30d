#pragma once

#include "NetworkThroughput.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A throughput sample of the network. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardNetworkItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardNetwork)
    Q_PROPERTY(double uploadBytesPerSecond READ uploadBytesPerSecond CONSTANT)
    Q_PROPERTY(double downloadBytesPerSecond READ downloadBytesPerSecond CONSTANT)

public:
    DashboardNetworkItem() = default;
    explicit DashboardNetworkItem(NetworkThroughput record) : m_record(std::move(record)) {}

    const NetworkThroughput& record() const { return m_record; }

    double uploadBytesPerSecond() const { return m_record.uploadBytesPerSecond; }
    double downloadBytesPerSecond() const { return m_record.downloadBytesPerSecond; }

    friend bool operator==(const DashboardNetworkItem&, const DashboardNetworkItem&) = default;

private:
    NetworkThroughput m_record;
};

} // namespace zelvix
