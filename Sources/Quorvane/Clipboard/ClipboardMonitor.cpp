#include "ClipboardMonitor.h"

#include "clipboard/ClipboardHistoryStore.h"
#include "clipboard/Pasteboard.h"
#include "SystemPasteboard.h"

namespace zelvix {
namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

ClipboardMonitor& ClipboardMonitor::shared()
{
    // The history is created on the first copy it receives, not with the monitor.
    static ClipboardMonitor monitor(SystemPasteboard::shared(), [](const QString& text) {
        ClipboardHistoryStore::shared().record(text);
    });
    return monitor;
}

ClipboardMonitor::ClipboardMonitor(Pasteboard& pasteboard, Recorder record, Clock clock, QObject* parent)
    : QObject(parent), m_pasteboard(pasteboard), m_record(std::move(record)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = steadySeconds;
    m_lastChangeCount = m_pasteboard.changeCount();
}

void ClipboardMonitor::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(kPollInterval);
    connect(m_timer, &QTimer::timeout, this, &ClipboardMonitor::poll);
    m_timer->start();
}

void ClipboardMonitor::stop()
{
    delete m_timer;
}

void ClipboardMonitor::poll()
{
    const qint64 changeCount = m_pasteboard.changeCount();
    if (changeCount == m_lastChangeCount)
        return;
    // From here on the change counts as seen, whatever the steps below decide.
    m_lastChangeCount = changeCount;

    if (m_pasteboard.isMarkedConcealed() || m_pasteboard.isMarkedTransient())
        return;
    const std::optional<QString> text = m_pasteboard.string();
    if (!text || text->isEmpty())
        return;

    m_record(*text);

    const double now = m_clock();
    if (m_lastCopyTime && now - *m_lastCopyTime <= kDoubleCopyWindow) {
        // A third quick copy starts a new pair instead of firing again.
        m_lastCopyTime.reset();
        if (onDoubleCopyDetected)
            onDoubleCopyDetected();
    } else {
        m_lastCopyTime = now;
    }
}

} // namespace zelvix
