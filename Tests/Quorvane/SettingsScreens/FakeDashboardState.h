#pragma once

#include <QObject>
#include <QString>

namespace zelvix::test {

/// The two fields of the dashboard state that screens write their action results to.
class FakeDashboardState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastActionMessage MEMBER lastActionMessage)
    Q_PROPERTY(bool lastActionWasError MEMBER lastActionWasError)

public:
    QString lastActionMessage;
    bool lastActionWasError = false;
};

} // namespace zelvix::test
