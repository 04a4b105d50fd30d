#pragma once

#include "ConfigurationProfilesReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The configuration profiles audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardProfilesReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardProfilesReport)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardProfilesReportItem() = default;
    explicit GuardProfilesReportItem(std::optional<ConfigurationProfilesReport> record) : m_record(std::move(record)) {}

    const std::optional<ConfigurationProfilesReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<ConfigurationProfilesReport> m_record;
};

} // namespace zelvix
