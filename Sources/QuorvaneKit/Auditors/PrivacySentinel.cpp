#include "PrivacySentinel.h"

#include "GuardProcessNames.h"
#include "MainThread.h"
#include "PlainText.h"
#include "ToolRunner.h"

#include <QDateTime>
#include <QUuid>

namespace zelvix {

namespace {

PrivacyAccessEvent newEvent(PrivacyDeviceType device, GuardSentence deviceName, GuardSentence processName,
                            std::optional<qint32> pid, bool isActive)
{
    return {QUuid::createUuid(),
            QDateTime::currentDateTime(),
            device,
            std::move(deviceName),
            std::move(processName),
            pid,
            isActive};
}

} // namespace

PrivacySentinel& PrivacySentinel::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static PrivacySentinel& instance = *new PrivacySentinel;
    return instance;
}

QStringList PrivacySentinel::mediaApplicationNames()
{
    return {GuardProcessNames::meetingClient,   QStringLiteral("FaceTime"),
            QStringLiteral("Google Chrome"),    QStringLiteral("Safari"),
            QStringLiteral("Microsoft Teams"),  QStringLiteral("Slack"),
            QStringLiteral("Discord"),          QStringLiteral("Skype"),
            QStringLiteral("QuickTime Player"), QStringLiteral("OBS"),
            QStringLiteral("Photo Booth")};
}

PrivacySentinel::PrivacySentinel()
    : PrivacySentinel(platform::CaptureDevices::system(), platform::ToolRunner::system())
{
}

PrivacySentinel::PrivacySentinel(platform::CaptureDevices& devices, platform::ToolRunner& runner)
    : m_devices(&devices), m_runner(&runner)
{
    m_queue.setMaxThreadCount(1);
    m_queue.setExpiryTimeout(-1);
}

PrivacySentinel::~PrivacySentinel()
{
    stopMonitoring();
    m_queue.waitForDone();
}

void PrivacySentinel::startMonitoring()
{
    std::lock_guard lock(m_mutex);
    if (m_isMonitoring)
        return;
    m_isMonitoring = true;
    platform::CaptureDevices::Watchers watchers;
    // A change reported while there is no default input is dropped: no microphone events.
    const bool hasDefaultInput = m_devices->isMicrophoneRunning().has_value();
    if (hasDefaultInput)
        watchers.microphoneChanged = [this] { m_queue.start([this] { handleMicrophoneStateChange(); }); };
    watchers.cameraConnection = [this](const QString& name, bool connected) {
        platform::runOnMainThread(&m_lifetime,
                                  [this, name, connected] { handleCameraConnection(name, connected); });
    };
    m_devices->watch(std::move(watchers));
}

void PrivacySentinel::stopMonitoring()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_isMonitoring)
            return;
        m_isMonitoring = false;
    }
    // Removing the watchers waits for a callback in progress, which may be waiting for the
    // lock in recordEvent: so it happens after the lock is released.
    m_devices->unwatch();
}

bool PrivacySentinel::isMonitoring() const
{
    std::lock_guard lock(m_mutex);
    return m_isMonitoring;
}

QList<PrivacyAccessEvent> PrivacySentinel::recentEvents() const
{
    std::lock_guard lock(m_mutex);
    return m_recentEvents;
}

void PrivacySentinel::setOnPrivacyEvent(Callback callback)
{
    std::lock_guard lock(m_mutex);
    m_onPrivacyEvent = std::move(callback);
}

void PrivacySentinel::waitForQueue()
{
    m_queue.waitForDone();
}

void PrivacySentinel::handleMicrophoneStateChange()
{
    const auto running = m_devices->isMicrophoneRunning();
    if (!running || *running == m_isMicActive)
        return;
    m_isMicActive = *running;
    const MediaProcess process = findActiveMediaProcess();
    recordEvent(
        newEvent(PrivacyDeviceType::microphone, microphoneLabel, process.name, process.pid, m_isMicActive));
}

void PrivacySentinel::handleCameraConnection(const QString& name, bool connected)
{
    {
        // A connection queued just before the stop is not an event of a running watch.
        std::lock_guard lock(m_mutex);
        if (!m_isMonitoring)
            return;
    }
    recordEvent(newEvent(PrivacyDeviceType::camera, GuardSentence::plain(name),
                         GuardSentence::of(connected ? GuardPhraseKind::eventDeviceConnected
                                                     : GuardPhraseKind::eventDeviceDisconnected),
                         std::nullopt, false));
}

void PrivacySentinel::recordEvent(const PrivacyAccessEvent& event)
{
    {
        std::lock_guard lock(m_mutex);
        m_recentEvents.prepend(event);
        if (m_recentEvents.size() > maximumEvents)
            m_recentEvents.removeLast();
    }
    platform::runOnMainThread(&m_lifetime, [this, event] {
        Callback callback;
        {
            std::lock_guard lock(m_mutex);
            callback = m_onPrivacyEvent;
        }
        if (callback)
            callback(event);
    });
}

PrivacySentinel::Status PrivacySentinel::checkCurrentStatus() const
{
    return {checkMicrophoneRunning(), checkCameraRunning()};
}

bool PrivacySentinel::checkMicrophoneRunning() const
{
    return m_devices->isMicrophoneRunning().value_or(false);
}

bool PrivacySentinel::checkCameraRunning() const
{
    return m_devices->isCameraInUse();
}

PrivacySentinel::MediaProcess PrivacySentinel::findActiveMediaProcess() const
{
    for (const QString& name : mediaApplicationNames()) {
        platform::ToolRequest request;
        request.executable = pgrepTool;
        request.arguments = {QStringLiteral("-x"), name};
        const platform::ToolResult result = m_runner->run(request);
        if (!result.succeeded())
            continue;
        const QString text =
            platform::PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString());
        bool ok = false;
        const qint32 pid = text.trimmed().section(QLatin1Char('\n'), 0, 0).toInt(&ok);
        if (ok)
            return {GuardSentence::plain(name), pid};
    }
    return {unknownApplication, std::nullopt};
}

} // namespace zelvix
