/*
 * Keeps the hub's navigation state and turns clicks into calls on the two models, either of which
 * may be null. Setters return early on an equal value; otherwise they store it and then signal
 * every property computed from it, because the button and menu lists are built afresh on each
 * read. Category rows work the other way: a change of the model, its categories, its selection or
 * the open ids rebuilds them all and pushes them into one lasting row object. Ids and enumeration
 * values passed to the actions are checked against the current lists before use.
 */
#include "DiskScanViewState.h"

#include "DiskHogInspector.h"
#include "DiskScanModel.h"
#include "texts/LocalizedKey.h"
#include "preferences/Settings.h"
#include "SmartCleanPresenter.h"
#include "SpaceHogsPresenter.h"

#include "FileRevealer.h"

#include <algorithm>

namespace zelvix {

DiskScanViewState::DiskScanViewState(QObject* parent)
    : QObject(parent), m_categoryRows(new SmartCleanCategoryRows(this)), m_actions(new DiskScanItemActions(*this))
{
    // Labels are looked up when a list is read, so a language change only has to make QML read the
    // three lists again.
    connect(&Settings::shared(), &Settings::languageChanged, this, [this] {
        emit groupButtonsChanged();
        emit tabButtonsChanged();
        emit menuSectionsChanged();
    });
}

void DiskScanViewState::setModel(DiskScanModel* model)
{
    if (m_model == model)
        return;
    // Without this, a replaced model that is still alive would go on updating the rows.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &DiskScanModel::categoriesChanged, this, &DiskScanViewState::updateCategoryRows);
        connect(m_model, &DiskScanModel::selectionChanged, this, [this] {
            // The rows are rebuilt before the revision moves, so a binding woken by the revision
            // already finds the new selection in them.
            updateCategoryRows();
            ++m_selectionRevision;
            emit selectionRevisionChanged();
        });
        connect(m_model, &DiskScanModel::isScanningChanged, this, &DiskScanViewState::showsRefreshChanged);
        // `m_model` is a QPointer and already reads null when `destroyed` is emitted. The rows are
        // therefore emptied here directly, and `showsRefresh` then counts the junk scan as not
        // running.
        connect(m_model, &QObject::destroyed, this, [this] {
            m_categoryRows->setRows({});
            emit showsRefreshChanged();
        });
    }
    // The new model may already hold categories, and a null one must clear the old rows; neither
    // case would send a signal by itself.
    updateCategoryRows();
    emit modelChanged();
    emit showsRefreshChanged();
}

void DiskScanViewState::setHogInspector(DiskHogInspector* inspector)
{
    if (m_hogInspector == inspector)
        return;
    if (m_hogInspector)
        disconnect(m_hogInspector, nullptr, this, nullptr);
    m_hogInspector = inspector;
    if (m_hogInspector) {
        connect(m_hogInspector, &DiskHogInspector::isScanningChanged, this,
                &DiskScanViewState::showsRefreshChanged);
        connect(m_hogInspector, &DiskHogInspector::isCleaningChanged, this,
                &DiskScanViewState::showsRefreshChanged);
    }
    emit hogInspectorChanged();
    emit showsRefreshChanged();
}

void DiskScanViewState::setCurrentTab(CleanTab tab)
{
    if (m_currentTab == tab)
        return;
    m_currentTab = tab;
    emit currentTabChanged();
    // Tab buttons and menu items each carry a flag for the current tab, so both lists change with
    // it. Group buttons mark the group, which stays as it is here.
    emit tabButtonsChanged();
    emit menuSectionsChanged();
}

QString DiskScanViewState::currentTabName() const
{
    return CleanTabs::rawValue(m_currentTab);
}

QString DiskScanViewState::selectedGroupName() const
{
    return CleanupGroups::caseName(m_selectedGroup);
}

void DiskScanViewState::setSelectedGroup(CleanupGroup group)
{
    if (m_selectedGroup == group)
        return;
    m_selectedGroup = group;
    emit selectedGroupChanged();
    emit groupButtonsChanged();
    // The tab buttons belong to the selected group, so the whole list is replaced, even if the
    // current tab stays.
    emit tabButtonsChanged();
}


void DiskScanViewState::setConfirmingCleanZoneID(std::optional<QString> zoneId)
{
    if (m_confirmingCleanZoneID == zoneId)
        return;
    m_confirmingCleanZoneID = std::move(zoneId);
    emit confirmingCleanZoneIDChanged();
}

QList<CleanupGroupButton> DiskScanViewState::groupButtons() const
{
    QList<CleanupGroupButton> buttons;
    for (CleanupGroup group : CleanupGroups::allCases) {
        buttons.append({group, CleanupGroups::caseName(group), CleanupGroups::title(group),
                        CleanupGroups::icon(group), int(CleanupGroups::tabs(group).size()),
                        group == m_selectedGroup});
    }
    return buttons;
}

QList<CleanupTabButton> DiskScanViewState::tabButtons() const
{
    QList<CleanupTabButton> buttons;
    for (CleanTab tab : CleanupGroups::tabs(m_selectedGroup))
        buttons.append({tab, CleanTabs::rawValue(tab), CleanTabs::shortTitle(tab), CleanTabs::icon(tab),
                        tab == m_currentTab});
    return buttons;
}

QList<CleanupMenuSection> DiskScanViewState::menuSections() const
{
    QList<CleanupMenuSection> sections;
    for (CleanupGroup group : CleanupGroups::allCases) {
        CleanupMenuSection section{group, CleanupGroups::caseName(group), CleanupGroups::title(group), {}};
        for (CleanTab tab : CleanupGroups::tabs(group)) {
            // Unlike the tab buttons, which take a short title, a menu item carries the raw value
            // of its title key.
            section.items.append({tab, CleanTabs::rawValue(tab),
                                  LocalizedKeys::rawValue(CleanTabs::titleKey(tab)), CleanTabs::icon(tab),
                                  tab == m_currentTab});
        }
        sections.append(std::move(section));
    }
    return sections;
}

QString DiskScanViewState::screenSource() const
{
    return CleanTabs::screen(m_currentTab).source;
}

double DiskScanViewState::screenBottomPadding() const
{
    return CleanTabs::screen(m_currentTab).bottomPadding;
}

bool DiskScanViewState::showsRefresh() const
{
    // A missing model or inspector counts as idle, so with neither set the answer is true.
    return showsRefresh(m_model && m_model->isScanning(), m_hogInspector && m_hogInspector->isScanning(),
                        m_hogInspector && m_hogInspector->isCleaning());
}

bool DiskScanViewState::showsRefresh(bool junkScanning, bool hogScanning, bool hogCleaning)
{
    return !junkScanning && !hogScanning && !hogCleaning;
}

void DiskScanViewState::shown()
{
    if (m_model)
        m_model->startScanIfNeeded(false);
    if (m_hogInspector)
        m_hogInspector->scan();
    syncGroupWithCurrentTab();
}

void DiskScanViewState::refresh()
{
    if (m_model)
        m_model->startScanIfNeeded(true);
    if (m_hogInspector)
        m_hogInspector->scan();
}

void DiskScanViewState::chooseGroup(CleanupGroup group)
{
    // An enumeration value coming from QML can be any integer, so it is checked against the known
    // groups first.
    if (std::find(CleanupGroups::allCases.begin(), CleanupGroups::allCases.end(), group) ==
        CleanupGroups::allCases.end())
        return;
    setSelectedGroup(group);
    const auto tabs = CleanupGroups::tabs(group);
    // A current tab that the group also holds is kept. Otherwise the group's first tab becomes
    // current; a group without tabs leaves the tab alone.
    if (!tabs.empty() && std::find(tabs.begin(), tabs.end(), m_currentTab) == tabs.end())
        setCurrentTab(tabs.front());
}

namespace {

bool namesATab(CleanTab tab)
{
    return std::find(CleanTabs::allCases.begin(), CleanTabs::allCases.end(), tab) !=
           CleanTabs::allCases.end();
}

} // namespace

void DiskScanViewState::chooseTab(CleanTab tab)
{
    if (namesATab(tab))
        setCurrentTab(tab);
}

void DiskScanViewState::selectTab(CleanTab tab)
{
    if (!namesATab(tab))
        return;
    // The tab must be set first, because the sync derives the group from `m_currentTab`.
    setCurrentTab(tab);
    syncGroupWithCurrentTab();
}

void DiskScanViewState::syncGroupWithCurrentTab()
{
    if (const auto group = CleanupGroups::groupOf(m_currentTab))
        setSelectedGroup(*group);
}

void DiskScanViewState::toggleExpanded(const QString& categoryId)
{
    // `removeOne` reports whether the id was there, so one call both tests and closes. A newly
    // opened id goes to the end, which keeps the list in opening order.
    if (!m_expandedCategoryIDs.removeOne(categoryId))
        m_expandedCategoryIDs.append(categoryId);
    emit expandedCategoryIDsChanged();
    updateCategoryRows();
}

void DiskScanViewState::zoneAction(const QString& zoneId, SpaceHogsPresenter::ZoneButton button)
{
    using SpaceHogsPresenter::ZoneButton;
    // The round trip through the raw value rejects integers that match no button. The null check
    // has to come before `zones()` is read below.
    if (!SpaceHogsPresenter::fromRawValue(SpaceHogsPresenter::rawValue(button)) || !m_hogInspector)
        return;
    const auto& zones = m_hogInspector->zones();
    const auto zone =
        std::find_if(zones.begin(), zones.end(), [&](const DiskHogZone& z) { return z.id == zoneId; });
    if (zone == zones.end())
        return;
    // First step of a destructive action: only the zone's id is remembered. The work starts when a
    // second call brings the matching confirm button.
    if (SpaceHogsPresenter::asksForConfirmation(button)) {
        setConfirmingCleanZoneID(zoneId);
        return;
    }
    switch (button) {
    case ZoneButton::reveal:
        if (zone->primaryPath)
            revealer().reveal(*zone->primaryPath);
        return;
    case ZoneButton::cancel:
        setConfirmingCleanZoneID(std::nullopt);
        return;
    // The three confirm cases clear the confirming id before they test what the zone allows, so
    // the question closes even if the zone does not permit the action.
    case ZoneButton::confirmClean:
        setConfirmingCleanZoneID(std::nullopt);
        // Passes a copy, since `zone` points into the inspector's own list and that list may
        // change while the zone is cleaned.
        if (zone->canCleanDirectly)
            m_hogInspector->cleanZone(DiskHogZone(*zone));
        return;
    case ZoneButton::confirmPrune:
        setConfirmingCleanZoneID(std::nullopt);
        if (zone->canThinSnapshots)
            m_hogInspector->thinSnapshots();
        return;
    case ZoneButton::confirmEmptyTrash:
        setConfirmingCleanZoneID(std::nullopt);
        if (zone->canEmptyTrash)
            m_hogInspector->emptyTrash();
        return;
    case ZoneButton::clean:
    case ZoneButton::prune:
    case ZoneButton::emptyTrash:
        break;
    }
}

// Scan categories are searched before zones, so an id present in both yields the category's item.
// The pointer leads into the owner's list and holds only until that list changes.
const DiskScanItem* DiskScanViewState::itemWithID(const QString& itemId) const
{
    if (m_model) {
        for (const DiskScanCategory& category : m_model->categories()) {
            for (const DiskScanItem& item : category.items) {
                if (item.id == itemId)
                    return &item;
            }
        }
    }
    if (m_hogInspector) {
        for (const DiskHogZone& zone : m_hogInspector->zones()) {
            for (const DiskScanItem& item : zone.items) {
                if (item.id == itemId)
                    return &item;
            }
        }
    }
    return nullptr;
}

void DiskScanViewState::revealItem(const QString& itemId)
{
    // Items without a native path are skipped, as there is nothing to hand to the file manager.
    if (const DiskScanItem* item = itemWithID(itemId); item && !item->nativePath.isEmpty())
        revealer().revealNative(item->nativePath);
}

void DiskScanViewState::previewItem(const QString& itemId)
{
    if (const DiskScanItem* item = itemWithID(itemId); item && !item->nativePath.isEmpty())
        revealer().previewNative(item->nativePath);
}

void DiskScanViewState::updateCategoryRows()
{
    // Starts from an empty list each time, so a null model leaves no rows.
    std::vector<SmartCleanCategoryEntry> entries;
    if (m_model) {
        for (const DiskScanCategory& category : m_model->categories()) {
            SmartCleanCategoryEntry entry;
            entry.id = category.id;
            entry.row = SmartCleanPresenter::categoryRow(category);
            entry.mark = SmartCleanPresenter::selectionMark(m_model->categorySelectionState(category));
            for (const CleanupItemRow& item : entry.row.items) {
                if (m_model->isItemSelectedIn(item.id, category.id))
                    entry.selectedItemIDs.append(item.id);
            }
            // Open ids are kept apart from the categories: one whose category is not listed has no
            // effect, and its row is drawn open again if that category returns.
            entry.isExpanded = m_expandedCategoryIDs.contains(category.id);
            entries.push_back(std::move(entry));
        }
    }
    m_categoryRows->setRows(entries);
}

platform::FileRevealer& DiskScanViewState::revealer() const
{
    // The system revealer is fetched only when no other was set.
    return m_revealer ? *m_revealer : platform::FileRevealer::system();
}

} // namespace zelvix
