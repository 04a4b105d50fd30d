#pragma once

#include "ScanSession.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The controller's latest scan session as QML holds it: the record itself, or none before
/// the first scan. The presenters read it back as the record.
class GuardSessionItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardSession)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardSessionItem() = default;
    explicit GuardSessionItem(std::optional<ScanSession> session) : m_session(std::move(session)) {}

    const std::optional<ScanSession>& record() const { return m_session; }
    bool isSet() const { return m_session.has_value(); }

private:
    std::optional<ScanSession> m_session;
};

} // namespace zelvix
