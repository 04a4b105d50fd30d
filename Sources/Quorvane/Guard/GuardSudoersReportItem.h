#pragma once

#include "SudoersIntegrityReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The sudo rules and privileged helpers audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardSudoersReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardSudoersReport)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardSudoersReportItem() = default;
    explicit GuardSudoersReportItem(std::optional<SudoersIntegrityReport> record) : m_record(std::move(record)) {}

    const std::optional<SudoersIntegrityReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<SudoersIntegrityReport> m_record;
};

} // namespace zelvix
