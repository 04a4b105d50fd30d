#pragma once

#include <QObject>

namespace zelvix::test {

/// Stands in for the automatic purge monitor the window observes: only its busy flag.
class FakeAutoPurgeMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPurging READ isPurging NOTIFY isPurgingChanged)

public:
    bool isPurging() const { return m_isPurging; }
    void setPurging(bool value)
    {
        m_isPurging = value;
        emit isPurgingChanged();
    }

signals:
    void isPurgingChanged();

private:
    bool m_isPurging = false;
};

} // namespace zelvix::test
