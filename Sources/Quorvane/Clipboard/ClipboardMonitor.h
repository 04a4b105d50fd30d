#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace zelvix {

class Pasteboard;

/// Watches the clipboard while the clipboard history is on: every 0.5 s it compares
/// the clipboard's change count with the one it saw last, and hands a new plain-text
/// copy that is not marked as a secret or transient to the history. Two such copies
/// seen at most 0.6 s apart are a double copy and call `onDoubleCopyDetected`.
/// Main thread only.
class ClipboardMonitor : public QObject
{
    Q_OBJECT

public:
    /// Seconds on a steady clock; only differences matter.
    using Clock = std::function<double()>;
    using Recorder = std::function<void(const QString&)>;

    static constexpr std::chrono::milliseconds kPollInterval{500};
    /// Longest gap, in seconds, between the two copies of a double copy (inclusive).
    static constexpr double kDoubleCopyWindow = 0.6;

    /// The process-wide monitor of the desktop clipboard, recording into the shared history.
    static ClipboardMonitor& shared();

    /// A monitor of `pasteboard` handing copies to `record`. What the clipboard holds
    /// now counts as seen, so it is never recorded.
    ClipboardMonitor(Pasteboard& pasteboard, Recorder record, Clock clock = {}, QObject* parent = nullptr);

    /// Called on every double copy, synchronously from the poll, after the second copy
    /// has been recorded.
    std::function<void()> onDoubleCopyDetected;

    /// Starts polling every 0.5 s; does nothing while running.
    void start();
    /// Ends polling; what the monitor saw last is kept for the next start.
    void stop();
    bool isRunning() const { return m_timer != nullptr; }

    /// One check of the clipboard; the timer runs it every poll interval.
    void poll();

    qint64 lastChangeCount() const { return m_lastChangeCount; }
    std::optional<double> lastCopyTime() const { return m_lastCopyTime; }

private:
    Pasteboard& m_pasteboard;
    Recorder m_record;
    Clock m_clock;
    QPointer<QTimer> m_timer;
    qint64 m_lastChangeCount = 0;
    std::optional<double> m_lastCopyTime;
};

} // namespace zelvix
