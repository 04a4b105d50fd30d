/*
 * Feeds the index doctor's panel: blocking calls to the doctor run through BackgroundWork, and
 * their results are stored in the model's fields when the work is done. Status getters derive
 * their text from the stored report through SpotlightDoctorPresenter, so a refresh replaces the
 * report and then announces it once. Both repairs go through one shared path that sets a busy
 * flag, runs the doctor, shows the result message, beeps and finally refreshes the status.
 */
#include "SpotlightIndexDoctorScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/LanguageFollow.h"
#include "sweepers/LifelongService.h"
#include "sweepers/SpotlightDoctorPresenter.h"
#include "applife/SystemSoundPlayer.h"

namespace zelvix {
namespace {

// Carries both readings out of the background task in one future, so the report and the size text
// are applied together.
struct StatusRead
{
    SpotlightStatusReport report;
    std::optional<QString> indexSizeText;
};

} // namespace

SpotlightIndexDoctorScreenModel::Services SpotlightIndexDoctorScreenModel::Services::host()
{
    Services services;
    services.doctor = lifelongService(SpotlightIndexDoctor::shared());
    services.beep = [] { SystemSoundPlayer::system().beep(); };
    return services;
}

SpotlightIndexDoctorScreenModel::SpotlightIndexDoctorScreenModel(QObject* parent)
    : SpotlightIndexDoctorScreenModel(Services::host(), parent)
{
}

SpotlightIndexDoctorScreenModel::SpotlightIndexDoctorScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    followLanguage(this);
}

// Derived from m_report on every read, like the getters below, so statusChanged is all they need
// to stay current. Before the first refresh the presenter receives an empty optional.
QString SpotlightIndexDoctorScreenModel::subtitle() const
{
    return SpotlightDoctorPresenter::subtitle(m_report);
}

QString SpotlightIndexDoctorScreenModel::heading() const
{
    return SpotlightDoctorPresenter::heading(m_report);
}

QString SpotlightIndexDoctorScreenModel::statusText() const
{
    return SpotlightDoctorPresenter::statusText(m_report);
}

bool SpotlightIndexDoctorScreenModel::actionsAvailable() const
{
    return SpotlightDoctorPresenter::actionsAvailable(m_report);
}

Tint SpotlightIndexDoctorScreenModel::statusTint() const
{
    return SpotlightDoctorPresenter::statusTint(m_report);
}

QString SpotlightIndexDoctorScreenModel::statusSymbol() const
{
    return SpotlightDoctorPresenter::statusSymbol(m_report);
}

QString SpotlightIndexDoctorScreenModel::processCountText() const
{
    return SpotlightDoctorPresenter::processCountText(m_report).value_or(QString());
}

void SpotlightIndexDoctorScreenModel::refreshStatus()
{
    // The task captures its own shared_ptr to the doctor and not `this`, so the doctor outlives
    // the work even if the model is destroyed meanwhile.
    auto work = BackgroundWork::run([doctor = m_services.doctor] {
        StatusRead read;
        read.report = doctor->checkStatus(volumePath);
        read.indexSizeText = SpotlightDoctorPresenter::indexSizeText(doctor->checkIndexSize(volumePath));
        return read;
    });
    BackgroundWork::whenDone(work, this, [this](QFuture<StatusRead> done) {
        const StatusRead read = done.result();
        // Both fields are set before statusChanged, because the size text is announced by that
        // same signal.
        m_report = read.report;
        m_indexSizeText = read.indexSizeText;
        emit statusChanged();
        emit statusRefreshed();
    });
}

void SpotlightIndexDoctorScreenModel::rebuildIndex()
{
    // The callable runs inside the background task, so it works only on the doctor it is handed
    // and must not touch the model's fields.
    repair(SpotlightDoctorPresenter::rebuildRunningMessage(), [](const SpotlightIndexDoctor& doctor) {
        return SpotlightDoctorPresenter::rebuildResultMessage(
            doctor.rebuildSpotlightIndexOutcome(volumePath));
    });
}

void SpotlightIndexDoctorScreenModel::restartMDS()
{
    repair(SpotlightDoctorPresenter::restartRunningMessage(), [](const SpotlightIndexDoctor& doctor) {
        return SpotlightDoctorPresenter::restartResultMessage(doctor.restartSpotlightService(volumePath));
    });
}

void SpotlightIndexDoctorScreenModel::repair(const QString& runningMessage,
                                             std::function<QString(const SpotlightIndexDoctor&)> run)
{
    // A request made while another repair runs is dropped, not queued, so the two repairs never
    // overlap within this model.
    if (m_isPerformingAction)
        return;
    setPerformingAction(true);
    setActionMessage(runningMessage);
    auto work =
        BackgroundWork::run([doctor = m_services.doctor, run = std::move(run)] { return run(*doctor); });
    BackgroundWork::whenDone(work, this, [this](QFuture<QString> done) {
        // The busy flag is cleared before the refresh starts, so a new repair can begin while the
        // status is still being read.
        setPerformingAction(false);
        setActionMessage(done.result());
        // Services can be supplied with an empty beep function, and calling an empty std::function
        // would throw.
        if (m_services.beep)
            m_services.beep();
        refreshStatus();
    });
}

void SpotlightIndexDoctorScreenModel::setPerformingAction(bool performing)
{
    if (performing == m_isPerformingAction)
        return;
    m_isPerformingAction = performing;
    emit isPerformingActionChanged();
}

void SpotlightIndexDoctorScreenModel::setActionMessage(const QString& message)
{
    if (message == m_actionMessage)
        return;
    m_actionMessage = message;
    emit actionMessageChanged();
}

} // namespace zelvix
