#pragma once

#include "monitoring/NetworkThroughput.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A throughput sample of the network. QML reads the record through properties named like its fields (byte counts as
/// numbers, exact up to 2^53; a field the sample did not fill is null).
class DashboardNetworkItem
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardNetwork)
    /// False while there is no sample (the default value); the other members then read as zero.
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(double uploadBytesPerSecond READ uploadBytesPerSecond CONSTANT)
    Q_PROPERTY(double downloadBytesPerSecond READ downloadBytesPerSecond CONSTANT)

public:
    DashboardNetworkItem() = default;
    explicit DashboardNetworkItem(NetworkThroughput record) : m_record(std::move(record)), m_available(true) {}
    explicit DashboardNetworkItem(const std::optional<NetworkThroughput>& record) : m_record(record.value_or(NetworkThroughput{})), m_available(record.has_value()) {}

    const NetworkThroughput& record() const { return m_record; }
    bool available() const { return m_available; }
    std::optional<NetworkThroughput> optionalRecord() const { return m_available ? std::optional<NetworkThroughput>(m_record) : std::nullopt; }

    double uploadBytesPerSecond() const { return m_record.uploadBytesPerSecond; }
    double downloadBytesPerSecond() const { return m_record.downloadBytesPerSecond; }

    friend bool operator==(const DashboardNetworkItem&, const DashboardNetworkItem&) = default;

private:
    NetworkThroughput m_record;
    bool m_available = false;
};

} // namespace zelvix
