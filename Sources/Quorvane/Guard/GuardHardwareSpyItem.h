#pragma once

#include "HardwareSpyReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The camera and microphone audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardHardwareSpyItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardHardwareSpy)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardHardwareSpyItem() = default;
    explicit GuardHardwareSpyItem(std::optional<HardwareSpyReport> record) : m_record(std::move(record)) {}

    const std::optional<HardwareSpyReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<HardwareSpyReport> m_record;
};

} // namespace zelvix
