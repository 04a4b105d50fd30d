#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the findings: what the user does with a finding of the latest session,
/// by its id. Every value and operation is the controller's own under the same name, announced when the
/// controller announces it; this face keeps one screen's share of them together, so that no one object
/// carries all six screens.
class GuardFindingsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")

public:
    explicit GuardFindingsScreen(GuardController& controller);

    Q_INVOKABLE void quarantineFinding(const QString& findingId)
    {
        m_controller.quarantineFinding(findingId);
    }
    Q_INVOKABLE void quarantineAllFindings() { m_controller.quarantineAllFindings(); }
    Q_INVOKABLE void trustFinding(const QString& findingId) { m_controller.trustFinding(findingId); }
    Q_INVOKABLE void markFindingAsFalsePositive(const QString& findingId)
    {
        m_controller.markFindingAsFalsePositive(findingId);
    }
    Q_INVOKABLE void exportFindingsCSV() { m_controller.exportFindingsCSV(); }

private:
    GuardController& m_controller;
};

} // namespace zelvix
