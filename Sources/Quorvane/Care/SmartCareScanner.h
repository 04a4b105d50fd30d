#pragma once

#include "care/SmartCarePlan.h"
#include "care/SmartCareScanDetails.h"
#include "SmartCareServices.h"
#include "care/SmartCareState.h"

#include <QObject>

#include <memory>

namespace zelvix {

/// Smart care's one scanner: a scan of three pillars at once (what a run would free, flagged
/// autostart entries, hung applications and reclaimable memory), published in one burst, and
/// the care run that acts on it step by step. Lives on the main thread; the pillars and the
/// run's steps run on the thread pool. Only the scan and `reset()` write the figures; the run
/// writes the state alone, so the figures of the scan stay visible through a run.
class SmartCareScanner : public QObject
{
    Q_OBJECT

public:
    /// How long a quit request is given before the application is forced.
    static constexpr std::chrono::milliseconds quitGrace{5000};
    /// How long a forced application is given to end before it counts as not closed.
    static constexpr std::chrono::milliseconds forceGrace{2000};
    static constexpr double runProbeTimeout = 0.5;

    /// The one scanner of the process, over this host (or the services given to
    /// `useSharedServices` before).
    static SmartCareScanner& shared();
    /// Makes the shared scanner over `services`; only before its first use (screenshots).
    static void useSharedServices(SmartCareServices services);

    explicit SmartCareScanner(SmartCareServices services, QObject* parent = nullptr);

    const SmartCareState& state() const { return m_state; }
    std::int64_t cleanupWastedBytes() const { return m_cleanupWastedBytes; }
    qint64 threatsCount() const { return m_threatsCount; }
    qint64 hungAppsCount() const { return m_hungAppsCount; }
    std::int64_t reclaimableMemoryBytes() const { return m_reclaimableMemoryBytes; }
    const SmartCareScanDetails& details() const { return m_details; }
    /// The applications behind `hungAppsCount`: the only ones a run may close.
    const std::vector<UnresponsiveApplication>& unresponsiveApplications() const { return m_unresponsive; }

    /// Starts a scan from `idle` or `ready`; does nothing in any other state.
    void startSmartScan();
    /// Back to the initial values, in any state. A scan or run under way still finishes and
    /// publishes.
    void reset();
    /// Runs the care from `ready`, step by step, ending in `completed`; does nothing in any
    /// other state. Returns at once.
    void runFullCare();

signals:
    void stateChanged();
    void cleanupWastedBytesChanged();
    void threatsCountChanged();
    void hungAppsCountChanged();
    void reclaimableMemoryBytesChanged();
    void detailsChanged();
    /// After the scan's burst (test hook; nothing in between is drawn).
    void scanPublished();

private:
    struct Step;
    void setState(SmartCareState state);
    void runStep(std::shared_ptr<std::vector<Step>> steps, std::size_t index, std::int64_t freed, int closed);

    std::shared_ptr<const SmartCareServices> m_services;
    SmartCareState m_state;
    std::int64_t m_cleanupWastedBytes = 0;
    qint64 m_threatsCount = 0;
    qint64 m_hungAppsCount = 0;
    std::int64_t m_reclaimableMemoryBytes = 0;
    SmartCareScanDetails m_details;
    /// What the last scan listed: the only items a run removes.
    SmartCarePlan m_plan;
    std::vector<UnresponsiveApplication> m_unresponsive;
};

} // namespace zelvix
