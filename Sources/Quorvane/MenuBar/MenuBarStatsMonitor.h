#pragma once

#include "menubar/StatusSampler.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

/// Produces the status-item text ("63% 12%": memory in use, then processor load)
/// every 4 s while the user has the feature on. Main thread only; the figures are
/// sampled on the thread pool and published back here.
///
/// A sample still under way when `stop()` or `suspend()` runs is discarded when it
/// arrives, so a stopped monitor keeps no text and a sleeping one keeps its last text.
class MenuBarStatsMonitor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The text beside the tray symbol; empty when the symbol stands alone.
    Q_PROPERTY(QString label READ labelText NOTIFY labelChanged)

public:
    static constexpr std::chrono::milliseconds kDefaultPollInterval{4000};

    /// The process-wide monitor, sampling the host.
    static MenuBarStatsMonitor& shared();
    /// The same process-wide object for every QML engine, which never owns it.
    static MenuBarStatsMonitor* create(QQmlEngine*, QJSEngine*);
    /// A monitor sampling the host.
    explicit MenuBarStatsMonitor(QObject* parent = nullptr);
    /// A monitor on another sampler and period (tests use short periods).
    MenuBarStatsMonitor(std::shared_ptr<StatusSampler> sampler, std::chrono::milliseconds pollInterval,
                        QObject* parent = nullptr);

    /// Absent while the status item shows its symbol alone.
    std::optional<QString> label() const { return m_label; }
    QString labelText() const { return m_label.value_or(QString()); }
    std::chrono::milliseconds pollInterval() const { return m_pollInterval; }

    bool isRunning() const { return m_timer != nullptr; }
    /// Set while the machine sleeps; `start()` does nothing meanwhile.
    bool isSuspended() const { return m_isSuspended; }
    void setSuspended(bool suspended) { m_isSuspended = suspended; }
    /// Whether the monitor was running when it was suspended.
    bool wasRunningBeforeSleep() const { return m_wasRunningBeforeSleep; }
    void setWasRunningBeforeSleep(bool value) { m_wasRunningBeforeSleep = value; }

    /// Samples at once, then every poll interval. Does nothing while running or suspended.
    void start();
    /// Ends sampling and removes the text.
    void stop();
    /// Before sleep: ends sampling, remembers whether it ran, keeps the text.
    void suspend();
    /// After wake: clears the suspension and starts again only if it ran before sleep.
    void resumeAfterWake();

    /// The text for one pair of samples; absent when neither figure is there.
    static std::optional<QString> composeLabel(const std::optional<StatusSampler::MemorySample>& memory,
                                               const std::optional<double>& load);

signals:
    void labelChanged();

private:
    void refresh();
    void publish(quint64 generation, const std::optional<StatusSampler::MemorySample>& memory,
                 const std::optional<double>& load);
    void setLabel(std::optional<QString> label);

    std::shared_ptr<StatusSampler> m_sampler;
    std::chrono::milliseconds m_pollInterval;
    std::optional<QString> m_label;
    QTimer* m_timer = nullptr;
    bool m_isSuspended = false;
    bool m_wasRunningBeforeSleep = false;
    // Bumped by stop() and suspend(): samples started before carry an older number.
    quint64 m_generation = 0;
};

} // namespace zelvix
