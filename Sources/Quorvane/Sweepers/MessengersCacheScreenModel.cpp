#include "MessengersCacheScreenModel.h"

#include "BackgroundWork.h"
#include "FinishedResult.h"
#include "MediaSweepersPresenter.h"
#include "SoundEffects.h"
#include "SweeperSelection.h"

namespace zelvix {

namespace Presenter = MediaSweepersPresenter;

MessengersCacheScreenModel::Services MessengersCacheScreenModel::Services::host()
{
    Services services;
    services.sweeper =
        std::make_shared<const MessengersCacheSweeper>(MessengersCacheSweeper::Environment::host());
    services.playPoofSound = [] { SoundEffects::playPoofSound(); };
    return services;
}

MessengersCacheScreenModel::MessengersCacheScreenModel(QObject* parent)
    : MessengersCacheScreenModel(Services::host(), parent)
{
}

MessengersCacheScreenModel::MessengersCacheScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
}

QVariantList MessengersCacheScreenModel::rows() const
{
    QVariantList rows;
    for (std::size_t i = 0; i < m_apps.size(); ++i)
        rows.append(Presenter::messengerRow(m_apps[i], int(i)));
    return rows;
}

QString MessengersCacheScreenModel::countText() const
{
    return Presenter::messengerCountText(int(m_apps.size()));
}

bool MessengersCacheScreenModel::allSelected() const
{
    return SweeperSelection::allSelected(m_apps);
}

QString MessengersCacheScreenModel::selectAllTitle() const
{
    return Presenter::selectAllTitle(allSelected());
}

QString MessengersCacheScreenModel::selectAllSymbol() const
{
    return Presenter::selectAllSymbol(allSelected());
}

std::int64_t MessengersCacheScreenModel::totalBytesToClean() const
{
    return SweeperSelection::sum(m_apps, &MessengerAppCache::totalBytes, true);
}

QString MessengersCacheScreenModel::cleanButtonTitle() const
{
    return Presenter::cleanButtonTitle(totalBytesToClean());
}

bool MessengersCacheScreenModel::statusIsError() const
{
    return Presenter::isErrorLine(m_statusMessage);
}

QString MessengersCacheScreenModel::confirmationMessage() const
{
    return Presenter::cleanConfirmationMessage(totalBytesToClean());
}

void MessengersCacheScreenModel::scanMessengers()
{
    m_scan.begin();
    m_statusMessage.clear();
    emit changed();
    auto work = BackgroundWork::run([sweeper = m_services.sweeper] { return sweeper->scanMessengers(); });
    m_scan.deliver(work, [this](std::vector<MessengerAppCache> apps) {
        m_apps = std::move(apps);
        emit changed();
        emit scanFinished();
    });
}

void MessengersCacheScreenModel::toggleSelected(int index)
{
    if (SweeperSelection::toggleAt(m_apps, index))
        emit changed();
}

void MessengersCacheScreenModel::toggleAll()
{
    SweeperSelection::toggleAll(m_apps);
    emit changed();
}

void MessengersCacheScreenModel::askToClean()
{
    if (totalBytesToClean() <= 0)
        return;
    m_showConfirmAlert = true;
    emit changed();
}

void MessengersCacheScreenModel::dismissConfirmation()
{
    m_showConfirmAlert = false;
    emit changed();
}

void MessengersCacheScreenModel::cleanSelected()
{
    m_showConfirmAlert = false;
    m_scan.holdForRescan();
    emit changed();
    auto work = BackgroundWork::run(
        [sweeper = m_services.sweeper, apps = m_apps] { return sweeper->cleanSelectedCaches(apps); });
    whenResult(work, this, [this](MessengersCacheSweeper::CleanOutcome outcome) {
        if (m_services.playPoofSound)
            m_services.playPoofSound();
        scanMessengers();
        m_statusMessage = Presenter::cleanedMessage(outcome.cleanedCount, outcome.freedBytes);
        emit changed();
    });
}

} // namespace zelvix
