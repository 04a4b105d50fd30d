#include "AppUninstallerScreenModel.h"

#include "AppUninstallerPresenter.h"
#include "AppUninstallerService.h"
#include "ApplicationIcon.h"
#include "BackgroundWork.h"
#include "ByteCountFormatter.h"
#include "FileRevealer.h"
#include "FinishedResult.h"
#include "Text.h"

#include <QDir>

namespace zelvix {

namespace Presenter = AppUninstallerPresenter;

namespace {
QString sizeText(std::int64_t bytes)
{
    return platform::formatByteCount(bytes);
}

const QString kInstalled = QStringLiteral("installed");
const QString kOrphaned = QStringLiteral("orphaned");
} // namespace

AppUninstallerScreenModel::AppUninstallerScreenModel(QObject* parent)
    : AppUninstallerScreenModel(AppUninstallerService::host(), platform::FileRevealer::system(),
                                QDir::homePath(), parent)
{
    setIconSource([](const QString& iconName) { return applicationIconDataUrl(iconName, 48); });
}

AppUninstallerScreenModel::AppUninstallerScreenModel(std::shared_ptr<AppUninstallerService> service,
                                                     platform::FileRevealer& revealer, QString homeDirectory,
                                                     QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_revealer(&revealer),
      m_homeDirectory(std::move(homeDirectory))
{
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

QString AppUninstallerScreenModel::currentTab() const
{
    return m_currentTab == Tab::installed ? kInstalled : kOrphaned;
}

QVariantList AppUninstallerScreenModel::tabs() const
{
    return {
        QVariantMap{{QStringLiteral("tab"), kInstalled},
                    {QStringLiteral("title"), Presenter::installedTabTitle(int(m_apps.size()))},
                    {QStringLiteral("symbol"), QStringLiteral("app.badge.checkmark")},
                    {QStringLiteral("current"), m_currentTab == Tab::installed}},
        QVariantMap{{QStringLiteral("tab"), kOrphaned},
                    {QStringLiteral("title"),
                     Presenter::orphanedTabTitle(m_hasScannedOrphaned, int(m_orphanedGroups.size()))},
                    {QStringLiteral("symbol"), QStringLiteral("archivebox")},
                    {QStringLiteral("current"), m_currentTab == Tab::orphaned}},
    };
}

void AppUninstallerScreenModel::setFilterQuery(const QString& query)
{
    if (query == m_filterQuery)
        return;
    m_filterQuery = query;
    emit changed();
}

QString AppUninstallerScreenModel::sortTitle() const
{
    return Presenter::sortTitle(m_sortBySize);
}

QString AppUninstallerScreenModel::sortSymbol() const
{
    return Presenter::sortSymbol(m_sortBySize);
}

QVariantList AppUninstallerScreenModel::appRows() const
{
    QVariantList rows;
    for (const InstalledApp& app : Presenter::filteredApps(m_apps, m_filterQuery, m_sortBySize)) {
        rows.append(QVariantMap{{QStringLiteral("id"), app.id},
                                {QStringLiteral("name"), app.name},
                                {QStringLiteral("sizeText"), sizeText(app.sizeBytes)},
                                {QStringLiteral("icon"), iconOf(app)}});
    }
    return rows;
}

void AppUninstallerScreenModel::appear()
{
    if (!m_apps.empty() || m_isListing)
        return;
    m_isListing = true;
    m_isLoading = true;
    emit changed();
    BackgroundWork::whenDone(
        m_service->installedApps(), this, [this](QFuture<std::vector<InstalledApp>> done) {
            m_isListing = false;
            m_apps = done.isValid() && done.resultCount() > 0 ? done.result() : std::vector<InstalledApp>();
            m_isLoading = false;
            emit changed();
        });
}

void AppUninstallerScreenModel::selectTab(const QString& tab)
{
    m_currentTab = tab == kOrphaned ? Tab::orphaned : Tab::installed;
    emit changed();
    if (m_currentTab == Tab::orphaned && !m_hasScannedOrphaned && !m_orphanScan.isRunning())
        loadOrphanedLeftovers();
}

void AppUninstallerScreenModel::toggleSort()
{
    m_sortBySize = !m_sortBySize;
    emit changed();
}

// MARK: The selected application

void AppUninstallerScreenModel::selectApp(const QString& id)
{
    const auto found =
        std::find_if(m_apps.cbegin(), m_apps.cend(), [&id](const InstalledApp& app) { return app.id == id; });
    if (found == m_apps.cend())
        return;
    m_selectedApp = *found;
    m_resultText.reset();
    m_isRunning = false;
    emit changed();
    loadLeftovers(*found);
    const QString appId = found->id;
    BackgroundWork::whenDone(m_service->isRunning(*found), this, [this, appId](QFuture<bool> done) {
        if (!isStillSelected(appId))
            return;
        m_isRunning = done.resultCount() > 0 && done.result();
        emit changed();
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
        m_selectedLeftovers.clear();
        m_selectedLeftovers.select(idsOf(m_leftovers));
        emit changed();
    });
}

void AppUninstallerScreenModel::back()
{
    m_selectedApp.reset();
    m_leftovers.clear();
    m_selectedLeftovers.clear();
    m_resultText.reset();
    m_isRunning = false;
    m_isConfirmingUninstall = false;
    m_isConfirmingReset = false;
    emit changed();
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

QString AppUninstallerScreenModel::selectedRemovalCommand() const
{
    return m_selectedApp && !m_selectedApp->canUninstall() ? m_selectedApp->removalCommand : QString();
}

QString AppUninstallerScreenModel::iconOf(const InstalledApp& app) const
{
    if (app.iconName.isEmpty() || !m_iconSource)
        return {};
    auto known = m_icons.constFind(app.iconName);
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

QVariantList AppUninstallerScreenModel::leftoverRows() const
{
    QVariantList rows;
    for (const AppLeftover& item : m_leftovers) {
        rows.append(QVariantMap{{QStringLiteral("id"), item.id},
                                {QStringLiteral("shownPath"), Presenter::shownPath(item.path(), m_homeDirectory)},
                                {QStringLiteral("sizeText"), sizeText(item.sizeBytes)},
                                {QStringLiteral("ticked"), m_selectedLeftovers.contains(item.id)}});
    }
    return rows;
}

QString AppUninstallerScreenModel::leftoversAllOrNoneTitle() const
{
    return Presenter::allOrNoneTitle(qsizetype(m_leftovers.size()) == m_selectedLeftovers.count());
}

bool AppUninstallerScreenModel::resetEnabled() const
{
    return !m_isResetting && !m_isUninstalling && !m_leftovers.empty();
}

bool AppUninstallerScreenModel::uninstallEnabled() const
{
    return !m_isResetting && !m_isUninstalling && (!m_selectedApp || m_selectedApp->canUninstall());
}

void AppUninstallerScreenModel::toggleLeftover(const QString& id)
{
    m_selectedLeftovers.toggle(id);
    emit changed();
}

void AppUninstallerScreenModel::toggleAllLeftovers()
{
    m_selectedLeftovers.toggleAll(idsOf(m_leftovers));
    emit changed();
}

QString AppUninstallerScreenModel::uninstallConfirmTitle() const
{
    return t(LocalizedKey::uninstallerConfirmTitle, selectedName());
}

QString AppUninstallerScreenModel::uninstallConfirmMessage() const
{
    const int ticked = int(m_selectedLeftovers.count());
    return t(LocalizedKey::uninstallerConfirmMessage,
             Presenter::countText(m_selectedApp ? Presenter::uninstallItemCount(*m_selectedApp, ticked) : ticked));
}

QString AppUninstallerScreenModel::resetConfirmMessage() const
{
    return t(LocalizedKey::uninstallerConfirmReset, selectedName());
}

void AppUninstallerScreenModel::requestUninstall()
{
    if (!m_selectedApp || !uninstallEnabled())
        return;
    m_isConfirmingUninstall = true;
    emit changed();
}

void AppUninstallerScreenModel::requestReset()
{
    if (!m_selectedApp || !resetEnabled())
        return;
    m_isConfirmingReset = true;
    emit changed();
}

void AppUninstallerScreenModel::cancelConfirmation()
{
    m_isConfirmingUninstall = false;
    m_isConfirmingReset = false;
    m_isConfirmingOrphanedMove = false;
    emit changed();
}

void AppUninstallerScreenModel::confirmUninstall()
{
    const bool asked = m_isConfirmingUninstall;
    m_isConfirmingUninstall = false;
    emit changed();
    if (asked && m_selectedApp && uninstallEnabled())
        performUninstall(*m_selectedApp);
}

void AppUninstallerScreenModel::confirmReset()
{
    const bool asked = m_isConfirmingReset;
    m_isConfirmingReset = false;
    emit changed();
    if (asked && m_selectedApp && resetEnabled())
        performReset(*m_selectedApp);
}

std::vector<AppLeftover> AppUninstallerScreenModel::tickedLeftovers() const
{
    std::vector<AppLeftover> ticked;
    for (const AppLeftover& item : m_leftovers) {
        if (m_selectedLeftovers.contains(item.id))
            ticked.push_back(item);
    }
    return ticked;
}

void AppUninstallerScreenModel::performUninstall(const InstalledApp& app)
{
    m_isUninstalling = true;
    emit changed();
    const QString appId = app.id;
    whenResult(
        m_service->uninstall(app, tickedLeftovers()), this, [this, appId](UninstallResult result) {
            m_isUninstalling = false;
            m_resultText = t(LocalizedKey::resultFreedAmount, sizeText(result.bytesMoved));
            // An application whose bundle could not be moved is still installed.
            if (result.bundleRemoved) {
                std::erase_if(m_apps, [&appId](const InstalledApp& listed) { return listed.id == appId; });
                if (isStillSelected(appId)) {
                    m_leftovers.clear();
                    m_selectedLeftovers.clear();
                    m_selectedApp.reset();
                    m_isRunning = false;
                }
            } else if (isStillSelected(appId)) {
                // Stay on the application with what remains of its data.
                loadLeftovers(*m_selectedApp);
            }
            emit changed();
        });
}

void AppUninstallerScreenModel::performReset(const InstalledApp& app)
{
    m_isResetting = true;
    emit changed();
    whenResult(m_service->reset(app, tickedLeftovers()), this, [this, app](std::int64_t freedBytes) {
        m_isResetting = false;
        if (isStillSelected(app.id)) {
            m_resultText = t(LocalizedKey::uninstallerResetSuccess, sizeText(freedBytes));
            loadLeftovers(app);
        }
        emit changed();
    });
}

// MARK: Orphaned data

QString AppUninstallerScreenModel::orphanedState() const
{
    if (m_orphanScan.isRunning())
        return QStringLiteral("scanning");
    if (!m_hasScannedOrphaned)
        return QStringLiteral("idle");
    return m_orphanedGroups.empty() ? QStringLiteral("empty") : QStringLiteral("results");
}

QString AppUninstallerScreenModel::orphanedTotalText() const
{
    return t(LocalizedKey::orphanedTotalWasted, sizeText(Presenter::totalBytes(m_orphanedGroups)));
}

QString AppUninstallerScreenModel::orphanedAllOrNoneTitle() const
{
    return Presenter::allOrNoneTitle(m_selectedOrphans.count() == Presenter::itemCount(m_orphanedGroups));
}

QVariantList AppUninstallerScreenModel::orphanedGroupRows() const
{
    QVariantList rows;
    for (const OrphanedAppGroup& group :
         Presenter::filteredOrphanedGroups(m_orphanedGroups, m_orphanedFilterQuery)) {
        QVariantList items;
        for (const AppLeftover& item : group.items) {
            items.append(
                QVariantMap{{QStringLiteral("id"), item.id},
                            {QStringLiteral("shownPath"), Presenter::shownPath(item.path(), m_homeDirectory)},
                            {QStringLiteral("sizeText"), sizeText(item.sizeBytes)},
                            {QStringLiteral("ticked"), m_selectedOrphans.contains(item.id)}});
        }
        rows.append(QVariantMap{
            {QStringLiteral("id"), group.id},
            {QStringLiteral("appName"), group.appName},
            {QStringLiteral("sizeText"), sizeText(group.totalBytes())},
            {QStringLiteral("ticked"), Presenter::isGroupTicked(group, m_selectedOrphans.ids())},
            {QStringLiteral("items"), items}});
    }
    return rows;
}

QString AppUninstallerScreenModel::orphanedMoveTitle() const
{
    return t(LocalizedKey::orphanedRemoveSelected) + QStringLiteral(" (") +
           sizeText(Presenter::selectedBytes(m_orphanedGroups, m_selectedOrphans.ids())) + QLatin1Char(')');
}

bool AppUninstallerScreenModel::orphanedMoveEnabled() const
{
    return !m_selectedOrphans.isEmpty() && !m_isCleaningOrphaned;
}

QString AppUninstallerScreenModel::orphanedConfirmMessage() const
{
    return t(LocalizedKey::diskScanConfirmMessage,
             sizeText(Presenter::selectedBytes(m_orphanedGroups, m_selectedOrphans.ids())));
}

QString AppUninstallerScreenModel::orphanedConfirmNames() const
{
    return Presenter::tickedGroupNames(m_orphanedGroups, m_selectedOrphans.ids())
        .join(QStringLiteral(", "));
}

void AppUninstallerScreenModel::loadOrphanedLeftovers()
{
    m_orphanScan.begin();
    emit changed();
    m_orphanScan.deliver(m_service->scanOrphanedLeftovers(), [this](std::vector<OrphanedAppGroup> groups) {
        m_orphanedGroups = std::move(groups);
        // Nothing is ticked for the user: data found here may still
        // be in use, so each item is chosen on purpose.
        m_selectedOrphans.clear();
        m_hasScannedOrphaned = true;
        emit changed();
    });
}

void AppUninstallerScreenModel::toggleOrphanedItem(const QString& id)
{
    m_selectedOrphans.toggle(id);
    emit changed();
}

void AppUninstallerScreenModel::toggleOrphanedGroup(const QString& groupId)
{
    for (const OrphanedAppGroup& group : m_orphanedGroups) {
        if (group.id != groupId)
            continue;
        m_selectedOrphans.toggleAll(idsOf(group.items));
    }
    emit changed();
}

void AppUninstallerScreenModel::toggleAllOrphaned()
{
    if (m_selectedOrphans.count() == Presenter::itemCount(m_orphanedGroups)) {
        m_selectedOrphans.clear();
    } else {
        for (const OrphanedAppGroup& group : m_orphanedGroups)
            m_selectedOrphans.select(idsOf(group.items));
    }
    emit changed();
}

void AppUninstallerScreenModel::requestTrashOrphaned()
{
    if (!orphanedMoveEnabled())
        return;
    m_isConfirmingOrphanedMove = true;
    emit changed();
}

void AppUninstallerScreenModel::confirmTrashOrphaned()
{
    const bool asked = m_isConfirmingOrphanedMove;
    m_isConfirmingOrphanedMove = false;
    if (!asked || !orphanedMoveEnabled()) {
        emit changed();
        return;
    }
    m_isCleaningOrphaned = true;
    emit changed();
    whenResult(
        m_service->trashOrphanedItems(Presenter::tickedItems(m_orphanedGroups, m_selectedOrphans.ids())),
        this, [this](std::int64_t freedBytes) {
            m_resultText = t(LocalizedKey::resultFreedAmount, sizeText(freedBytes));
            m_isCleaningOrphaned = false;
            loadOrphanedLeftovers();
        });
}

std::optional<platform::NativePath> AppUninstallerScreenModel::listedLocation(const QString& id) const
{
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
    if (const auto location = listedLocation(id))
        m_revealer->previewNative(*location);
    else
        m_revealer->preview(id);
}

} // namespace zelvix
