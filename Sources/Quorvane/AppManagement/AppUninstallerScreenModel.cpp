/*
 * Keeps the records behind the uninstaller screen and turns them into rows, texts and enabled
 * flags through the presenter. User actions change a member, rebuild the affected rows and emit a
 * signal, while listing, scanning and removal start on the service and finish in a callback that
 * does the same. Removal takes two steps: a request raises a confirmation flag, and the matching
 * confirm call lowers it and starts the work if its conditions still hold. Callbacks tied to one
 * application carry its id or a copy of it, because the selection can change before they run.
 */
#include "AppUninstallerScreenModel.h"

#include "AppUninstallerPresenter.h"
#include "apps/AppUninstallerService.h"
#include "ApplicationIcon.h"
#include "shared/BackgroundWork.h"
#include "FileRevealer.h"
#include "shared/FinishedResult.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"

#include <QDir>

namespace zelvix {

namespace Presenter = AppUninstallerPresenter;

namespace {
using Presenter::sizeText;

} // namespace

AppUninstallerScreenModel::AppUninstallerScreenModel(QObject* parent)
    : AppUninstallerScreenModel(AppUninstallerService::host(), platform::FileRevealer::system(),
                                QDir::homePath(), parent)
{
    // Set only here: the other constructor leaves the source empty, and iconOf() then returns an
    // empty string for every application.
    setIconSource([](const QString& iconName) { return applicationIconDataUrl(iconName, 48); });
}

// The three helper objects receive *this before the constructor body runs. They are declared last
// in the class, so every other member is already constructed by then; keep them last.
AppUninstallerScreenModel::AppUninstallerScreenModel(std::shared_ptr<AppUninstallerService> service,
                                                     platform::FileRevealer& revealer, QString homeDirectory,
                                                     QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_revealer(&revealer),
      m_homeDirectory(std::move(homeDirectory)), m_detail(new UninstallerAppDetail(*this)),
      m_removal(new UninstallerRemoval(*this)), m_orphaned(new UninstallerOrphans(*this))
{
    // Rows are snapshots built by the presenter, so a language change has to rebuild all three
    // lists. The last two refreshes also emit the signals for the texts around their lists.
    followLanguage(this, [this] { refreshAppRows(); refreshLeftovers(); refreshOrphans(); });
}

AppUninstallerScreenModel::~AppUninstallerScreenModel() = default;

std::vector<QString> AppUninstallerScreenModel::idsOf(const std::vector<AppLeftover>& items)
{
    std::vector<QString> ids;
    for (const AppLeftover& item : items)
        ids.push_back(item.id);
    return ids;
}

// MARK: Tabs and the installed applications

std::vector<UninstallerTabItem> AppUninstallerScreenModel::tabs() const
{
    // The orphaned count is the number of groups, not of items, and is passed along with whether a
    // scan has finished, so zero found can be told apart from not yet scanned.
    return Presenter::tabItems(m_currentTab == Tab::Orphaned, int(m_apps.size()), m_hasScannedOrphaned,
                               int(m_orphanedGroups.size()));
}

QList<UninstallerTabItem> AppUninstallerScreenModel::tabList() const
{
    const std::vector<UninstallerTabItem> items = tabs();
    return {items.begin(), items.end()};
}

void AppUninstallerScreenModel::setFilterQuery(const QString& query)
{
    if (query == m_filterQuery)
        return;
    // The rows are rebuilt before the signal, so a listener that reads them sees the filtered
    // list.
    m_filterQuery = query;
    refreshAppRows();
    emit filterQueryChanged();
}

QString AppUninstallerScreenModel::sortTitle() const
{
    return Presenter::sortTitle(m_sortBySize);
}

QString AppUninstallerScreenModel::sortSymbol() const
{
    return Presenter::sortSymbol(m_sortBySize);
}

// Filter and order are applied to the rows only; m_apps stays complete, so clearing the query
// needs no new listing. No signal is emitted here: callers announce what they changed.
void AppUninstallerScreenModel::refreshAppRows()
{
    m_appRows.setRows(Presenter::appItems(m_apps, m_filterQuery, m_sortBySize,
                                          [this](const InstalledApp& app) { return iconOf(app); }));
}

void AppUninstallerScreenModel::appear()
{
    // m_isLoading cannot serve as the guard, since it starts out true to keep the empty text
    // hidden before the first listing. A listing that came back empty is requested again on the
    // next call.
    if (!m_apps.empty() || m_isListing)
        return;
    m_isListing = true;
    m_isLoading = true;
    emit loadingChanged();
    BackgroundWork::whenDone(
        m_service->installedApps(), this, [this](QFuture<std::vector<InstalledApp>> done) {
            m_isListing = false;
            // A future that ended without a result has nothing to read, so it counts as an empty
            // list.
            m_apps = done.isValid() && done.resultCount() > 0 ? done.result() : std::vector<InstalledApp>();
            // Lowered before loadingChanged, because showsEmptyText() depends on both this flag
            // and m_apps.
            m_isLoading = false;
            refreshAppRows();
            emit loadingChanged();
            emit tabsChanged();
        });
}

void AppUninstallerScreenModel::selectTab(Tab tab)
{
    m_currentTab = tab;
    emit tabsChanged();
    // Switching back and forth during a scan starts no second one. After it finishes,
    // m_hasScannedOrphaned blocks a repeat even if zero groups were found.
    if (m_currentTab == Tab::Orphaned && !m_hasScannedOrphaned && !m_orphanScan.isRunning())
        loadOrphanedLeftovers();
}

void AppUninstallerScreenModel::toggleSort()
{
    m_sortBySize = !m_sortBySize;
    refreshAppRows();
    emit sortChanged();
}

// MARK: The selected application

void AppUninstallerScreenModel::selectApp(const QString& id)
{
    const auto found =
        std::find_if(m_apps.cbegin(), m_apps.cend(), [&id](const InstalledApp& app) { return app.id == id; });
    // An unknown id leaves the current selection and its leftovers as they are.
    if (found == m_apps.cend())
        return;
    // A copy, so the detail stays valid when m_apps is replaced or loses entries.
    m_selectedApp = *found;
    setResultText(std::nullopt);
    // Shown as not running until the service answers below, so the previous application's state
    // does not carry over.
    m_isRunning = false;
    emit selectedAppChanged();
    emit isRunningChanged();
    emit detailActionsChanged();
    loadLeftovers(*found);
    const QString appId = found->id;
    BackgroundWork::whenDone(m_service->isRunning(*found), this, [this, appId](QFuture<bool> done) {
        // Only the id is compared: an answer for A is dropped while B is selected, but still
        // counts if the user has returned to A.
        if (!isStillSelected(appId))
            return;
        // A check that ended without a result reads as not running.
        m_isRunning = done.resultCount() > 0 && done.result();
        emit isRunningChanged();
    });
}

void AppUninstallerScreenModel::loadLeftovers(const InstalledApp& app)
{
    const QString appId = app.id;
    whenResult(m_service->leftovers(app), this, [this, appId](std::vector<AppLeftover> leftovers) {
        // The user may have gone back or chosen another application meanwhile.
        if (!isStillSelected(appId))
            return;
        m_leftovers = std::move(leftovers);
        // Clearing first drops ids from an earlier listing; then everything found is ticked. The
        // tick count therefore equals the number of leftovers, which leftoversAllOrNoneTitle()
        // relies on.
        m_selectedLeftovers.clear();
        m_selectedLeftovers.select(idsOf(m_leftovers));
        refreshLeftovers();
    });
}

// Leaves m_isUninstalling and m_isResetting alone: work already started goes on, and its own
// callback lowers the flag.
void AppUninstallerScreenModel::back()
{
    m_selectedApp.reset();
    m_leftovers.clear();
    m_selectedLeftovers.clear();
    setResultText(std::nullopt);
    m_isRunning = false;
    m_isConfirmingUninstall = false;
    m_isConfirmingReset = false;
    // Called once the state is cleared, as it also emits detailActionsChanged.
    refreshLeftovers();
    emit selectedAppChanged();
    emit isRunningChanged();
    emit confirmationChanged();
}

QString AppUninstallerScreenModel::selectedName() const
{
    return m_selectedApp ? m_selectedApp->name : QString();
}

QString AppUninstallerScreenModel::selectedSizeText() const
{
    return m_selectedApp ? Presenter::detailSubtitle(*m_selectedApp, sizeText(m_selectedApp->sizeBytes)) : QString();
}

QString AppUninstallerScreenModel::selectedIcon() const
{
    return m_selectedApp ? iconOf(*m_selectedApp) : QString();
}

QString AppUninstallerScreenModel::selectedSystemNote() const
{
    return m_selectedApp ? Presenter::systemNote(*m_selectedApp) : QString();
}

// Filled only for an application that cannot be uninstalled from here; otherwise empty.
QString AppUninstallerScreenModel::selectedRemovalCommand() const
{
    return m_selectedApp && !m_selectedApp->canUninstall() ? m_selectedApp->removalCommand : QString();
}

QString AppUninstallerScreenModel::iconOf(const InstalledApp& app) const
{
    // Returns before touching the cache, so an icon asked for without a source is not stored as
    // empty and can be drawn once a source is set.
    if (app.iconName.isEmpty() || !m_iconSource)
        return {};
    auto known = m_icons.constFind(app.iconName);
    // Keyed by icon name, so applications sharing a name share one drawing. Whatever the source
    // returns is kept, even an empty string, and replacing the source later does not redraw it.
    if (known == m_icons.cend())
        known = m_icons.insert(app.iconName, m_iconSource(app.iconName));
    return *known;
}

QString AppUninstallerScreenModel::selectedPath() const
{
    return m_selectedApp ? m_selectedApp->id : QString();
}

QString AppUninstallerScreenModel::selectedLastUseText() const
{
    return m_selectedApp ? Presenter::lastUseText(*m_selectedApp) : QString();
}

QStringList AppUninstallerScreenModel::selectedOwnItems() const
{
    QStringList shown;
    if (m_selectedApp && m_selectedApp->canUninstall()) {
        for (const QString& item : m_selectedApp->ownItems)
            shown << Presenter::shownPath(item, m_homeDirectory);
    }
    return shown;
}

void AppUninstallerScreenModel::refreshLeftovers()
{
    m_leftoverRows.setRows(Presenter::leftoverItems(m_leftovers, m_selectedLeftovers.ids(), m_homeDirectory));
    // The all-or-none title, the confirmation count and resetEnabled() depend on the leftovers or
    // their ticks, so they are announced with the rows.
    emit detailActionsChanged();
}

void AppUninstallerScreenModel::setResultText(std::optional<QString> text)
{
    // No text and an empty text compare as different here, although resultText() returns an empty
    // string for both.
    if (text == m_resultText)
        return;
    m_resultText = std::move(text);
    emit resultTextChanged();
}

QString AppUninstallerScreenModel::leftoversAllOrNoneTitle() const
{
    // With no leftovers this compares 0 with 0 and passes true, the same as when everything is
    // ticked.
    return Presenter::allOrNoneTitle(qsizetype(m_leftovers.size()) == m_selectedLeftovers.count());
}

bool AppUninstallerScreenModel::resetEnabled() const
{
    // Asks for a listed leftover, not a ticked one. Either kind of running work blocks both reset
    // and uninstall.
    return !m_isResetting && !m_isUninstalling && !m_leftovers.empty();
}

bool AppUninstallerScreenModel::uninstallEnabled() const
{
    // True when nothing is selected, which is why callers test m_selectedApp as well.
    return !m_isResetting && !m_isUninstalling && (!m_selectedApp || m_selectedApp->canUninstall());
}

void AppUninstallerScreenModel::toggleLeftover(const QString& id)
{
    m_selectedLeftovers.toggle(id);
    refreshLeftovers();
}

void AppUninstallerScreenModel::toggleAllLeftovers()
{
    m_selectedLeftovers.toggleAll(idsOf(m_leftovers));
    refreshLeftovers();
}

QString AppUninstallerScreenModel::uninstallConfirmTitle() const
{
    return t("uninstallerConfirmTitle"_key, selectedName());
}

QString AppUninstallerScreenModel::uninstallConfirmMessage() const
{
    // Without a selected application the message counts the ticks alone; with one, the presenter
    // works out the number from the application and the ticks.
    const int ticked = int(m_selectedLeftovers.count());
    return t("uninstallerConfirmMessage"_key,
             Presenter::countText(m_selectedApp ? Presenter::uninstallItemCount(*m_selectedApp, ticked) : ticked));
}

QString AppUninstallerScreenModel::resetConfirmMessage() const
{
    return t("uninstallerConfirmReset"_key, selectedName());
}

void AppUninstallerScreenModel::requestUninstall()
{
    if (!m_selectedApp || !uninstallEnabled())
        return;
    m_isConfirmingUninstall = true;
    emit confirmationChanged();
}

void AppUninstallerScreenModel::requestReset()
{
    if (!m_selectedApp || !resetEnabled())
        return;
    m_isConfirmingReset = true;
    emit confirmationChanged();
}

void AppUninstallerScreenModel::cancelConfirmation()
{
    // One call closes all three confirmations, so it serves the orphaned tab as well as the
    // detail.
    m_isConfirmingUninstall = false;
    m_isConfirmingReset = false;
    m_isConfirmingOrphanedMove = false;
    emit confirmationChanged();
}

void AppUninstallerScreenModel::confirmUninstall()
{
    // Read before the flag is lowered, so a second confirm finds false and starts nothing. The
    // conditions are tested again because they may have changed since the request.
    const bool asked = m_isConfirmingUninstall;
    m_isConfirmingUninstall = false;
    emit confirmationChanged();
    if (asked && m_selectedApp && uninstallEnabled())
        performUninstall(*m_selectedApp);
}

void AppUninstallerScreenModel::confirmReset()
{
    const bool asked = m_isConfirmingReset;
    m_isConfirmingReset = false;
    emit confirmationChanged();
    if (asked && m_selectedApp && resetEnabled())
        performReset(*m_selectedApp);
}

std::vector<AppLeftover> AppUninstallerScreenModel::tickedLeftovers() const
{
    std::vector<AppLeftover> ticked;
    // Walking the leftovers rather than the ticks yields full records in listing order and ignores
    // any ticked id that is not listed.
    for (const AppLeftover& item : m_leftovers) {
        if (m_selectedLeftovers.contains(item.id))
            ticked.push_back(item);
    }
    return ticked;
}

void AppUninstallerScreenModel::performUninstall(const InstalledApp& app)
{
    m_isUninstalling = true;
    emit detailActionsChanged();
    // Copied because app refers to the value inside m_selectedApp, which may be reset or replaced
    // before the callback runs.
    const QString appId = app.id;
    whenResult(
        m_service->uninstall(app, tickedLeftovers()), this, [this, appId](UninstallResult result) {
            m_isUninstalling = false;
            // Set even if the user has moved on. The branch below clears the selection by hand
            // instead of calling back(), which would erase this text.
            setResultText(t("resultFreedAmount"_key, sizeText(result.bytesMoved)));
            // An application whose bundle could not be moved is still installed.
            if (result.bundleRemoved) {
                std::erase_if(m_apps, [&appId](const InstalledApp& listed) { return listed.id == appId; });
                if (isStillSelected(appId)) {
                    m_leftovers.clear();
                    m_selectedLeftovers.clear();
                    m_selectedApp.reset();
                    m_isRunning = false;
                    refreshLeftovers();
                    emit selectedAppChanged();
                    emit isRunningChanged();
                }
                refreshAppRows();
                emit tabsChanged();
                // showsEmptyText is notified through loadingChanged, so removing the last
                // application needs this signal for the empty text to appear.
                emit loadingChanged();
            } else if (isStillSelected(appId)) {
                // Stay on the application with what remains of its data.
                loadLeftovers(*m_selectedApp);
            }
            emit detailActionsChanged();
        });
}

void AppUninstallerScreenModel::performReset(const InstalledApp& app)
{
    m_isResetting = true;
    emit detailActionsChanged();
    // Captures the whole application, not just its id, since loadLeftovers() needs the record
    // again.
    whenResult(m_service->reset(app, tickedLeftovers()), this, [this, app](std::int64_t freedBytes) {
        // Lowered whatever is selected now; otherwise reset and uninstall would stay disabled for
        // every application. The text and the reload apply only if this one is still shown.
        m_isResetting = false;
        if (isStillSelected(app.id)) {
            setResultText(t("uninstallerResetSuccess"_key, sizeText(freedBytes)));
            loadLeftovers(app);
        }
        emit detailActionsChanged();
    });
}

// MARK: Orphaned data

AppUninstallerScreenModel::OrphanedState AppUninstallerScreenModel::orphanedState() const
{
    // Tested first, so a rescan shows as scanning even when groups from an earlier scan are still
    // held.
    if (m_orphanScan.isRunning())
        return OrphanedState::Scanning;
    if (!m_hasScannedOrphaned)
        return OrphanedState::Idle;
    return m_orphanedGroups.empty() ? OrphanedState::Empty : OrphanedState::Results;
}

QString AppUninstallerScreenModel::orphanedTotalText() const
{
    return t("orphanedTotalWasted"_key, sizeText(Presenter::totalBytes(m_orphanedGroups)));
}

QString AppUninstallerScreenModel::orphanedAllOrNoneTitle() const
{
    // Counts items across all groups, and as with the leftovers, 0 of 0 passes true.
    return Presenter::allOrNoneTitle(m_selectedOrphans.count() == Presenter::itemCount(m_orphanedGroups));
}

void AppUninstallerScreenModel::refreshOrphans()
{
    m_orphanedGroupRows.setRows(Presenter::orphanedGroupItems(m_orphanedGroups, m_orphanedFilterQuery,
                                                              m_selectedOrphans.ids(), m_homeDirectory));
    emit orphansChanged();
}

QString AppUninstallerScreenModel::orphanedMoveTitle() const
{
    return t("orphanedRemoveSelected"_key) + QStringLiteral(" (") +
           sizeText(Presenter::selectedBytes(m_orphanedGroups, m_selectedOrphans.ids())) + QLatin1Char(')');
}

bool AppUninstallerScreenModel::orphanedMoveEnabled() const
{
    return !m_selectedOrphans.isEmpty() && !m_isCleaningOrphaned;
}

QString AppUninstallerScreenModel::orphanedConfirmMessage() const
{
    return t("diskScanConfirmMessage"_key,
             sizeText(Presenter::selectedBytes(m_orphanedGroups, m_selectedOrphans.ids())));
}

QString AppUninstallerScreenModel::orphanedConfirmNames() const
{
    return Presenter::tickedGroupNames(m_orphanedGroups, m_selectedOrphans.ids())
        .join(QStringLiteral(", "));
}

void AppUninstallerScreenModel::loadOrphanedLeftovers()
{
    // The job is marked running before the signal, so listeners reading isBusy() or
    // orphanedState() already see the scan.
    m_orphanScan.begin();
    emit loadingChanged();
    m_orphanScan.deliver(m_service->scanOrphanedLeftovers(), [this](std::vector<OrphanedAppGroup> groups) {
        m_orphanedGroups = std::move(groups);
        // Nothing is ticked for the user: data found here may still
        // be in use, so each item is chosen on purpose.
        m_selectedOrphans.clear();
        // Set for an empty result too; it is what separates the Empty state from Idle.
        m_hasScannedOrphaned = true;
        refreshOrphans();
        emit loadingChanged();
        emit tabsChanged();
    });
}

void AppUninstallerScreenModel::toggleOrphanedItem(const QString& id)
{
    m_selectedOrphans.toggle(id);
    refreshOrphans();
}

void AppUninstallerScreenModel::toggleOrphanedGroup(const QString& groupId)
{
    for (const OrphanedAppGroup& group : m_orphanedGroups) {
        if (group.id != groupId)
            continue;
        // The loop does not stop at a match, so groups sharing an id are all toggled. An id that
        // matches none only rebuilds the rows.
        m_selectedOrphans.toggleAll(idsOf(group.items));
    }
    refreshOrphans();
}

void AppUninstallerScreenModel::toggleAllOrphaned()
{
    // With groups of 2 and 3 items, 5 ticks clear the selection, while 0 to 4 ticks select group
    // by group until all 5 are ticked.
    if (m_selectedOrphans.count() == Presenter::itemCount(m_orphanedGroups)) {
        m_selectedOrphans.clear();
    } else {
        for (const OrphanedAppGroup& group : m_orphanedGroups)
            m_selectedOrphans.select(idsOf(group.items));
    }
    refreshOrphans();
}

void AppUninstallerScreenModel::requestTrashOrphaned()
{
    if (!orphanedMoveEnabled())
        return;
    m_isConfirmingOrphanedMove = true;
    emit confirmationChanged();
}

void AppUninstallerScreenModel::confirmTrashOrphaned()
{
    // Same pattern as confirmUninstall(): the flag is taken once, then the move is tested again
    // for ticks and for a move already under way.
    const bool asked = m_isConfirmingOrphanedMove;
    m_isConfirmingOrphanedMove = false;
    emit confirmationChanged();
    if (!asked || !orphanedMoveEnabled())
        return;
    // Disables a further move through orphanedMoveEnabled() until the callback lowers it.
    m_isCleaningOrphaned = true;
    emit orphansChanged();
    whenResult(
        m_service->trashOrphanedItems(Presenter::tickedItems(m_orphanedGroups, m_selectedOrphans.ids())),
        this, [this](std::int64_t freedBytes) {
            setResultText(t("resultFreedAmount"_key, sizeText(freedBytes)));
            m_isCleaningOrphaned = false;
            emit orphansChanged();
            // The groups are scanned anew instead of edited, so the list shows what is really
            // left, including items that could not be moved. The scan's callback also clears the
            // ticks.
            loadOrphanedLeftovers();
        });
}

std::optional<platform::NativePath> AppUninstallerScreenModel::listedLocation(const QString& id) const
{
    // A match with an empty native path counts as not found, so the search goes on to the later
    // lists.
    const auto located = [&id](const AppLeftover& item) -> std::optional<platform::NativePath> {
        if (item.id != id || item.listed.nativePath.isEmpty())
            return std::nullopt;
        return item.listed.nativePath;
    };
    for (const AppLeftover& item : m_leftovers) {
        if (auto found = located(item))
            return found;
    }
    for (const OrphanedAppGroup& group : m_orphanedGroups) {
        for (const AppLeftover& item : group.items) {
            if (auto found = located(item))
                return found;
        }
    }
    // Checked last. An application may have several listed items; the first stands for it.
    if (m_selectedApp && m_selectedApp->id == id && !m_selectedApp->listedItems.empty())
        return m_selectedApp->listedItems.front().nativePath;
    return std::nullopt;
}

void AppUninstallerScreenModel::reveal(const QString& id)
{
    // A row hands back its record's identity: the record's own bytes are shown, never a
    // path read back from the text.
    if (const auto location = listedLocation(id))
        m_revealer->revealNative(*location);
    else
        m_revealer->reveal(id);
}

void AppUninstallerScreenModel::previewFile(const QString& id)
{
    // Same lookup as reveal(): the recorded path if the id is listed, otherwise the id itself is
    // passed on as text.
    if (const auto location = listedLocation(id))
        m_revealer->previewNative(*location);
    else
        m_revealer->preview(id);
}

} // namespace zelvix
