#pragma once

#include "NetworkIntegrityReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The DNS and hosts integrity report as QML holds it, or none before the first check answered. The presenters read it back as the record.
class GuardNetworkIntegrityItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardNetworkIntegrity)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardNetworkIntegrityItem() = default;
    explicit GuardNetworkIntegrityItem(std::optional<NetworkIntegrityReport> record) : m_record(std::move(record)) {}

    const std::optional<NetworkIntegrityReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<NetworkIntegrityReport> m_record;
};

} // namespace zelvix
