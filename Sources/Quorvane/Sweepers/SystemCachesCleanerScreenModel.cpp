/*
 * Runs the deep clean in the background and turns its progress into two properties that QML
 * watches. `cleanAll` raises the flag and shows the running line, and the continuation lowers the
 * flag and shows the result. Both setters signal only on a real change.
 */
#include "SystemCachesCleanerScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/LanguageFollow.h"
#include "sweepers/LifelongService.h"
#include "applife/SoundEffects.h"
#include "sweepers/SystemCachesCleanerPresenter.h"

namespace zelvix {

SystemCachesCleanerScreenModel::Services SystemCachesCleanerScreenModel::Services::host()
{
    Services services;
    services.cleaner = lifelongService(SystemCachesDeepCleaner::shared());
    services.playCleanCompleteSound = [] { SoundEffects::playCleanCompleteSound(); };
    return services;
}

SystemCachesCleanerScreenModel::SystemCachesCleanerScreenModel(QObject* parent)
    : SystemCachesCleanerScreenModel(Services::host(), parent)
{
}

SystemCachesCleanerScreenModel::SystemCachesCleanerScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    followLanguage(this);
}

void SystemCachesCleanerScreenModel::cleanAll()
{
    // The flag is read and written on the main thread alone, so a second press is turned away
    // without a lock.
    if (m_isCleaning)
        return;
    setCleaning(true);
    setResultMessage(SystemCachesCleanerPresenter::runningMessage());
    // The job holds its own share of the cleaner and not `this`, so it does not depend on the
    // model staying alive.
    auto work = BackgroundWork::run([cleaner = m_services.cleaner] { return cleaner->cleanAllDeepCaches(); });
    BackgroundWork::whenDone(work, this, [this](QFuture<SystemCachesDeepCleaner::DeepCleanResult> done) {
        setCleaning(false);
        setResultMessage(SystemCachesCleanerPresenter::resultLine(done.result()));
        // An empty function means no sound; calling it would throw.
        if (m_services.playCleanCompleteSound)
            m_services.playCleanCompleteSound();
    });
}

void SystemCachesCleanerScreenModel::setCleaning(bool cleaning)
{
    if (cleaning == m_isCleaning)
        return;
    m_isCleaning = cleaning;
    emit isCleaningChanged();
}

void SystemCachesCleanerScreenModel::setResultMessage(const QString& message)
{
    if (message == m_resultMessage)
        return;
    m_resultMessage = message;
    emit resultMessageChanged();
}

} // namespace zelvix
