/*
 * Replaces the live watchers, the file checks and the link opener with versions that a test can
 * steer and question. The watch fake flips flags and keeps the listeners, so nothing happens until
 * the test calls a listener with an event of its own. The checks fake looks its verdicts up by
 * path in tables filled by the test and notes which judge was asked about which file. The opener
 * keeps the links and reports success, so callers go on as if a link had opened.
 */
#pragma once

#include "guard/GuardLiveFileCheck.h"
#include "guard/GuardLiveWatch.h"
#include "UrlOpener.h"

#include <QHash>
#include <QMutex>

namespace zelvix::test {

/// The live watchers as the controller drives them: records each call and keeps the
/// listeners, so a test reports files and privacy events itself.
class FakeLiveWatch final : public GuardLiveWatch
{
public:
    // Shows the order of starts, stops and the file and privacy listener setups. Setting the
    // ransomware or volume listener and asking for state leave no entry.
    QStringList log;
    QStringList folders{QStringLiteral("/home/user/Library/LaunchAgents"),
                        QStringLiteral("/home/user/Downloads")};
    QStringList watched;
    bool fileSentinelRunning = false;
    bool privacyMonitoring = false;
    // Stopping a watch does not clear its listener, so a test can still deliver an event that
    // arrives after the stop.
    FileListener onFile;
    PrivacyListener onPrivacy;

    void setOnFileEvent(FileListener listener) override
    {
        log.append(QStringLiteral("setOnFileEvent"));
        onFile = std::move(listener);
    }
    QStringList defaultMonitoredPaths() override { return folders; }
    void startFileSentinel(const QStringList& paths) override
    {
        log.append(QStringLiteral("startFileSentinel"));
        // Holds the paths of the latest start and is emptied by a stop, so it tells what is being
        // watched now and not what once was.
        watched = paths;
        fileSentinelRunning = true;
    }
    void stopFileSentinel() override
    {
        log.append(QStringLiteral("stopFileSentinel"));
        watched.clear();
        fileSentinelRunning = false;
    }
    void setOnPrivacyEvent(PrivacyListener listener) override
    {
        log.append(QStringLiteral("setOnPrivacyEvent"));
        onPrivacy = std::move(listener);
    }
    void startPrivacyMonitoring() override
    {
        log.append(QStringLiteral("startPrivacyMonitoring"));
        privacyMonitoring = true;
    }
    void stopPrivacyMonitoring() override
    {
        log.append(QStringLiteral("stopPrivacyMonitoring"));
        privacyMonitoring = false;
    }

    BurstListener onBurst;
    VolumeListener onVolume;
    bool ransomwareRunning = false;
    // Keeps the value of the last start even after a stop.
    double ransomwareThreshold = 0;
    // Set by the test alone; starting and stopping leave it as it is.
    bool ransomwarePartial = false;
    bool volumesRunning = false;
    void setOnRansomwareBurst(BurstListener listener) override { onBurst = std::move(listener); }
    void startRansomwareWatch(double entropyThreshold) override
    {
        log.append(QStringLiteral("startRansomwareWatch"));
        ransomwareRunning = true;
        ransomwareThreshold = entropyThreshold;
    }
    void stopRansomwareWatch() override
    {
        log.append(QStringLiteral("stopRansomwareWatch"));
        ransomwareRunning = false;
    }
    bool isRansomwareWatchRunning() override { return ransomwareRunning; }
    bool isRansomwareWatchPartial() override { return ransomwarePartial; }
    void setOnVolumeMounted(VolumeListener listener) override { onVolume = std::move(listener); }
    void startVolumeWatch() override
    {
        log.append(QStringLiteral("startVolumeWatch"));
        volumesRunning = true;
    }
    void stopVolumeWatch() override
    {
        log.append(QStringLiteral("stopVolumeWatch"));
        volumesRunning = false;
    }
};

/// Judges files by the test's tables, from any thread; records which judge saw which file.
class FakeFileChecks final : public GuardFileChecks
{
public:
    QHash<QString, PackageInspectionReport> packages;
    QHash<QString, DetectionResult> detections;
    QHash<QString, CodeSignStatus> signatures;
    /// The persistence rules' reasons per file (none by default); not recorded as seen.
    QHash<QString, QList<GuardSentence>> startupEntries;

    // A file missing from the table gets a default-constructed report.
    PackageInspectionReport inspectPackage(const QUrl& url) override
    {
        note(QStringLiteral("inspect ") + url.path());
        QMutexLocker lock(&m_lock);
        return packages.value(url.path());
    }
    std::optional<DetectionResult> evaluate(const QUrl& url) override
    {
        note(QStringLiteral("evaluate ") + url.path());
        QMutexLocker lock(&m_lock);
        // Tells a file without an entry, which has no verdict, from one whose stored result
        // happens to be a default one.
        if (!detections.contains(url.path()))
            return std::nullopt;
        return detections.value(url.path());
    }
    CodeSigningReport validate(const QUrl& url) override
    {
        note(QStringLiteral("validate ") + url.path());
        QMutexLocker lock(&m_lock);
        CodeSigningReport report;
        // Files not listed count as unsigned, so a test names just the ones with another status.
        report.status = signatures.value(url.path(), CodeSignStatus::unsigned_);
        return report;
    }
    QList<GuardSentence> startupReasons(const QUrl& url) override
    {
        QMutexLocker lock(&m_lock);
        return startupEntries.value(url.path());
    }
    // Hands out a copy made under the lock, so it can be read while other threads are still adding
    // entries.
    QStringList seen()
    {
        QMutexLocker lock(&m_lock);
        return m_seen;
    }

private:
    // Takes the lock itself, and QMutex is not recursive by default. The judges therefore call it
    // before they lock; calling it with the lock held would deadlock.
    void note(const QString& what)
    {
        QMutexLocker lock(&m_lock);
        m_seen.append(what);
    }
    QMutex m_lock;
    QStringList m_seen;
};

/// Keeps every link it was asked to open; opens none.
class RecordingUrlOpener final : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openChecked(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

} // namespace zelvix::test
