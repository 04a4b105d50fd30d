/*
 * Keeps the candidate folders of the last scan and flips their exclusion, with the slow work done
 * in the background. A toggle leaves the list as it is: on success it starts a new scan, whose
 * result replaces the whole list. After a failure there is only the message, without a beep or a
 * scan.
 */
#include "TimeMachineExclusionScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/LanguageFollow.h"
#include "sweepers/LifelongService.h"
#include "shared/HostAvailability.h"
#include "applife/SystemSoundPlayer.h"
#include "TimeMachineExclusionPresenter.h"

#include <algorithm>

namespace zelvix {

TimeMachineExclusionScreenModel::Services TimeMachineExclusionScreenModel::Services::host()
{
    Services services;
    services.manager = lifelongService(TimeMachineExclusionManager::shared());
    services.beep = [] { SystemSoundPlayer::system().beep(); };
    services.isAvailable = [] {
        return HostAvailability::host().has(HostFacility::timeMachine);
    };
    return services;
}

TimeMachineExclusionScreenModel::TimeMachineExclusionScreenModel(QObject* parent)
    : TimeMachineExclusionScreenModel(Services::host(), parent)
{
}

// `services` is moved away first, so availability is asked of `m_services`, which is declared
// before `m_isAvailable` and already filled. The question is put once and the answer kept; a
// missing function counts as available.
TimeMachineExclusionScreenModel::TimeMachineExclusionScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)),
      m_isAvailable(!m_services.isAvailable || m_services.isAvailable())
{
    followLanguage(this);
}

QList<TimeMachineRow> TimeMachineExclusionScreenModel::candidateRows() const
{
    QList<TimeMachineRow> rows;
    rows.reserve(qsizetype(m_candidates.size()));
    for (const TimeMachineCandidate& candidate : m_candidates)
        rows.append(TimeMachineExclusionPresenter::row(candidate));
    return rows;
}

void TimeMachineExclusionScreenModel::scanCandidates()
{
    // This path emits nothing, so a caller must not wait for `scanFinished` here.
    if (!m_isAvailable)
        return;
    setLoading(true);
    auto work = BackgroundWork::run([manager = m_services.manager] { return manager->scanCandidates(); });
    BackgroundWork::whenDone(work, this, [this](QFuture<std::vector<TimeMachineCandidate>> done) {
        // The list is in place before the first signal, so handlers read the new rows.
        // `scanFinished` comes last, with list and flag both settled.
        m_candidates = done.result();
        emit candidatesChanged();
        setLoading(false);
        emit scanFinished();
    });
}

void TimeMachineExclusionScreenModel::toggleExclusion(const QString& id)
{
    const auto found =
        std::find_if(m_candidates.begin(), m_candidates.end(),
                     [&id](const TimeMachineCandidate& candidate) { return candidate.id == id; });
    // A scan may have dropped the row since it was drawn; an unknown `id` is ignored without a
    // signal.
    if (found == m_candidates.end())
        return;
    // A copy, because a scan may replace `m_candidates` while the job runs and leave a reference
    // dangling.
    const TimeMachineCandidate candidate = *found;
    auto work = BackgroundWork::run([manager = m_services.manager, candidate] {
        return candidate.isExcluded ? manager->removeExclusion(candidate.url)
                                    : manager->excludeFromTimeMachine(candidate.url);
    });
    BackgroundWork::whenDone(work, this, [this, wasExcluded = candidate.isExcluded](QFuture<bool> done) {
        const bool succeeded = done.result();
        const QString message = TimeMachineExclusionPresenter::toggleMessage(wasExcluded, succeeded);
        // Two toggles with the same outcome give the same text and no change signal, but
        // `toggleFinished` still goes out for each.
        if (message != m_statusMessage) {
            m_statusMessage = message;
            emit statusMessageChanged();
        }
        if (succeeded) {
            if (m_services.beep)
                m_services.beep();
            // The scan is only started here, so `toggleFinished` can go out while the old row
            // still shows.
            scanCandidates();
        }
        emit toggleFinished(succeeded);
    });
}

void TimeMachineExclusionScreenModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace zelvix
