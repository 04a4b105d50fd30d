#pragma once

#include "TimeMachineCandidate.h"
#include "TimeMachineExclusionManager.h"
#include "TimeMachineRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace zelvix {

/// The state of the Time Machine exclusions panel: the candidate folders of the last scan
/// and the outcome of the last toggle. Lives on the main thread; scans and toggles run on
/// the thread pool and publish back here. Nothing is serialised: the scan that ends last
/// sets the list, and any scan ending clears `isLoading`.
class TimeMachineExclusionScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The rows (`TimeMachineExclusionPresenter::row`), in the manager's order. A toggle scans
    /// again, so the list changes only with a scan.
    Q_PROPERTY(QList<zelvix::TimeMachineRow> candidates READ candidateRows NOTIFY candidatesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    /// The last toggle's outcome; empty before the first.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    /// Whether this machine has the backup tool; without it nothing is scanned and the panel
    /// says once "not available on this system".
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)

public:
    /// What the panel works through.
    struct Services
    {
        std::shared_ptr<const TimeMachineExclusionManager> manager;
        std::function<void()> beep;
        /// Whether the backup tool is there; absent means it is.
        std::function<bool()> isAvailable;

        /// The shared manager, the system's alert beep and the host's backup tool.
        static Services host();
    };

    explicit TimeMachineExclusionScreenModel(QObject* parent = nullptr);
    explicit TimeMachineExclusionScreenModel(Services services, QObject* parent = nullptr);

    const std::vector<TimeMachineCandidate>& candidates() const { return m_candidates; }
    QList<TimeMachineRow> candidateRows() const;
    bool isLoading() const { return m_isLoading; }
    const QString& statusMessage() const { return m_statusMessage; }
    bool isAvailable() const { return m_isAvailable; }

    /// Lists, measures and queries the candidates again; the old rows stay until then.
    /// Nothing without the backup tool.
    Q_INVOKABLE void scanCandidates();
    /// Adds or removes the exclusion of the listed candidate `id`, as its row shows it now;
    /// after success, beeps and scans again.
    Q_INVOKABLE void toggleExclusion(const QString& id);

signals:
    void candidatesChanged();
    void isLoadingChanged();
    void statusMessageChanged();
    /// A scan's list has been applied.
    void scanFinished();
    /// A toggle's outcome has been applied.
    void toggleFinished(bool succeeded);

private:
    void setLoading(bool loading);

    Services m_services;
    std::vector<TimeMachineCandidate> m_candidates;
    bool m_isLoading = false;
    bool m_isAvailable = true;
    QString m_statusMessage;
};

} // namespace zelvix
