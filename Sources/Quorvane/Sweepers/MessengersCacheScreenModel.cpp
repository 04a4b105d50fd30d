/*
 * Scans messenger caches and cleans the selected ones as background work, then publishes the
 * outcome for the screen. `m_apps` holds the entries with their selection flags; the count, titles
 * and totals are computed from it at each call, and the rows are rebuilt from it by
 * `publishRows()`. Cleaning starts from the confirmation and ends with a new scan, so the list
 * shows what is on disk afterwards instead of an estimate.
 */
#include "MessengersCacheScreenModel.h"

#include "shared/BackgroundWork.h"
#include "shared/FinishedResult.h"
#include "shared/LanguageFollow.h"
#include "sweepers/MediaSweepersPresenter.h"
#include "applife/SoundEffects.h"
#include "sweepers/SweeperSelection.h"

namespace zelvix {

namespace Presenter = MediaSweepersPresenter;

MessengersCacheScreenModel::Services MessengersCacheScreenModel::Services::host()
{
    Services services;
    services.sweeper =
        std::make_shared<const MessengersCacheSweeper>(MessengersCacheSweeper::Environment::host());
    // The sound is a replaceable function and may be left empty; `cleanSelected()` checks it
    // before calling.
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
    followLanguage(this, [this] { publishRows(); });
}

void MessengersCacheScreenModel::publishRows()
{
    std::vector<MessengerRow> rows;
    for (const MessengerAppCache& entry : m_apps)
        rows.push_back(Presenter::messengerRow(entry));
    m_rows.setRows(rows);
    // Sent at every publish, even if no flag changed, because the titles and totals computed from
    // `m_apps` have no stored value to compare.
    emit selectionChanged();
}

void MessengersCacheScreenModel::setStatusMessage(QString message)
{
    if (m_statusMessage == message)
        return;
    m_statusMessage = std::move(message);
    emit statusMessageChanged();
}

void MessengersCacheScreenModel::setShowConfirmAlert(bool show)
{
    if (m_showConfirmAlert == show)
        return;
    m_showConfirmAlert = show;
    emit showConfirmAlertChanged();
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
    emit isLoadingChanged();
    // A new scan drops the previous status line, which matters for the order of calls in
    // `cleanSelected()`.
    setStatusMessage({});
    // The work captures its own shared pointer to the sweeper and not `this`, so the sweeper stays
    // alive until the scan ends, even if the screen closes first.
    auto work = BackgroundWork::run([sweeper = m_services.sweeper] { return sweeper->scanMessengers(); });
    m_scan.deliver(work, [this](std::vector<MessengerAppCache> apps) {
        // The new list is in place before any signal goes out, so a slot that asks for the count
        // or titles gets the new ones. The scan's own selection flags replace the user's earlier
        // choices.
        m_apps = std::move(apps);
        emit isLoadingChanged();
        emit appsChanged();
        publishRows();
        emit scanFinished();
    });
}

void MessengersCacheScreenModel::toggleSelected(int index)
{
    // Rows are published only if the toggle reports success, so a refused index leaves the screen
    // as it was.
    if (SweeperSelection::toggleAt(m_apps, index))
        publishRows();
}

void MessengersCacheScreenModel::toggleAll()
{
    SweeperSelection::toggleAll(m_apps);
    publishRows();
}

void MessengersCacheScreenModel::askToClean()
{
    // The test is on bytes, not on the number of entries: a selection that adds up to 0 bytes
    // opens no question.
    if (totalBytesToClean() <= 0)
        return;
    setShowConfirmAlert(true);
}

void MessengersCacheScreenModel::dismissConfirmation()
{
    setShowConfirmAlert(false);
}

void MessengersCacheScreenModel::cleanSelected()
{
    setShowConfirmAlert(false);
    // Placed before the work starts, because the result handler below goes straight on to the
    // rescan.
    m_scan.holdForRescan();
    emit isLoadingChanged();
    // The list is copied into the work, so toggles made during the cleaning do not alter what is
    // cleaned.
    auto work = BackgroundWork::run(
        [sweeper = m_services.sweeper, apps = m_apps] { return sweeper->cleanSelectedCaches(apps); });
    whenResult(work, this, [this](MessengersCacheSweeper::CleanOutcome outcome) {
        if (m_services.playPoofSound)
            m_services.playPoofSound();
        scanMessengers();
        // Must follow `scanMessengers()`, which clears the status line as it starts; the other way
        // round the result would vanish at once. The arrival of the scan's results leaves the
        // message alone.
        setStatusMessage(Presenter::cleanedMessage(outcome.cleanedCount, outcome.freedBytes));
    });
}

} // namespace zelvix
