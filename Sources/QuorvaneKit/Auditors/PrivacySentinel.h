#pragma once

#include "CaptureDevices.h"
#include "GuardPhrase.h"
#include "PrivacyAccessEvent.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <mutex>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// While switched on, records each start and stop of the default microphone (attributed to
/// a likely application) and each camera plugged in or out: the newest 100 events, each
/// handed to `onPrivacyEvent` on the main thread in recording order. Answers on request
/// whether the microphone and a camera are in use now. Any thread may call it.
class PrivacySentinel
{
public:
    static constexpr int maximumEvents = 100;
    static inline const QString pgrepTool = QStringLiteral("/usr/bin/pgrep");
    static inline const GuardSentence microphoneLabel = GuardSentence::of(GuardPhraseKind::eventBuiltInMicrophone);
    static inline const GuardSentence unknownApplication = GuardSentence::of(GuardPhraseKind::eventUnknownApplication);

    struct MediaProcess
    {
        /// The application's name as plain text, or the label for none found.
        GuardSentence name;
        std::optional<qint32> pid;
    };
    struct Status
    {
        bool isMicInUse = false;
        bool isCameraInUse = false;
    };
    using Callback = std::function<void(const PrivacyAccessEvent&)>;

    static PrivacySentinel& shared();
    /// The applications asked for by name, in order, when the microphone changes.
    static QStringList mediaApplicationNames();

    PrivacySentinel();
    PrivacySentinel(platform::CaptureDevices& devices, platform::ToolRunner& runner);
    ~PrivacySentinel();
    PrivacySentinel(const PrivacySentinel&) = delete;
    PrivacySentinel& operator=(const PrivacySentinel&) = delete;

    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const;
    /// Newest first.
    QList<PrivacyAccessEvent> recentEvents() const;
    void setOnPrivacyEvent(Callback callback);

    Status checkCurrentStatus() const;
    bool checkMicrophoneRunning() const;
    bool checkCameraRunning() const;
    /// The first listed application that is running; not necessarily the microphone's user.
    MediaProcess findActiveMediaProcess() const;

    /// Returns once every microphone change queued so far has been handled (for tests and
    /// orderly shutdown).
    void waitForQueue();

private:
    void handleMicrophoneStateChange();
    void handleCameraConnection(const QString& name, bool connected);
    void recordEvent(const PrivacyAccessEvent& event);

    platform::CaptureDevices* m_devices;
    platform::ToolRunner* m_runner;
    /// The serial queue of microphone changes: one worker thread.
    QThreadPool m_queue;
    /// Guards the callback's target: events posted after destruction find nothing.
    QObject m_lifetime;

    mutable std::mutex m_mutex;
    bool m_isMonitoring = false;
    QList<PrivacyAccessEvent> m_recentEvents;
    Callback m_onPrivacyEvent;
    /// Read and written only on the queue.
    bool m_isMicActive = false;
};

} // namespace zelvix
