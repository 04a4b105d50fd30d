#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace zelvix {

/// Produces the status-item text ("63% 12%": memory in use, then processor load)
/// every 4 s while the user has the feature on. Main thread only.
class MenuBarStatsMonitor : public QObject
{
    Q_OBJECT
    /// The text beside the tray symbol; empty when the symbol stands alone.
    Q_PROPERTY(QString label READ labelText NOTIFY labelChanged)

public:
    static MenuBarStatsMonitor& shared();
    explicit MenuBarStatsMonitor(QObject* parent = nullptr);

    std::optional<QString> label() const { return m_label; }
    QString labelText() const { return m_label.value_or(QString()); }

    bool isRunning() const { return m_timer != nullptr; }
    bool isSuspended() const { return m_isSuspended; }
    void setSuspended(bool suspended) { m_isSuspended = suspended; }
    bool wasRunningBeforeSleep() const { return m_wasRunningBeforeSleep; }
    void setWasRunningBeforeSleep(bool value) { m_wasRunningBeforeSleep = value; }

    void start();
    void stop();
    void suspend();

signals:
    void labelChanged();

private:
    std::optional<QString> m_label;
    QTimer* m_timer = nullptr;
    bool m_isSuspended = false;
    bool m_wasRunningBeforeSleep = false;
};

} // namespace zelvix
