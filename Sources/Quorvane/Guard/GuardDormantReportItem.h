#pragma once

#include "DormantPermissionsReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The dormant privacy grants' audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardDormantReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDormantReport)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardDormantReportItem() = default;
    explicit GuardDormantReportItem(std::optional<DormantPermissionsReport> record) : m_record(std::move(record)) {}

    const std::optional<DormantPermissionsReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<DormantPermissionsReport> m_record;
};

} // namespace zelvix
