/*
 * Mirrors the shared scanner into properties for one storage lens screen. Each scanner change,
 * language change or card toggle runs update(), which rebuilds the cards, the folder rows and the
 * texts from the scanner's current state. User actions go the other way: an item id is looked up
 * in the scanner's lists, and the item found is passed to the scanner or the file revealer.
 * Trashing takes two steps, with the chosen item held in m_itemToTrash until it is confirmed or
 * cancelled.
 */
#include "StorageLensScreenModel.h"

#include "shared/LanguageFollow.h"
#include "shared/NotifyingAssign.h"
#include "StorageLensPresenter.h"
#include "sweepers/StorageLensScanner.h"

#include "texts/ByteSizes.h"
#include "FileRevealer.h"

namespace zelvix {

namespace Presenter = StorageLensPresenter;
using Model = StorageLensScreenModel;

StorageLensScreenModel::StorageLensScreenModel(QObject* parent)
    : StorageLensScreenModel(StorageLensScanner::shared(), platform::FileRevealer::system(), parent)
{
}

StorageLensScreenModel::StorageLensScreenModel(StorageLensScanner& scanner, platform::FileRevealer& revealer,
                                               QObject* parent)
    : QObject(parent),
      m_scanner(&scanner),
      m_revealer(&revealer),
      m_categories(new RecordList<StorageLensCard>(this)),
      m_folderItems(new RecordList<StorageLensItem>(this)),
      m_folder(new StorageLensFolder(*this))
{
    // Set here because update() doesn't touch this message; afterwards it changes only through
    // setItemToTrash.
    m_trashConfirmationMessage = Presenter::trashConfirmationMessage(std::nullopt);
    connect(m_scanner, &StorageLensScanner::changed, this, &Model::update);
    // The shared scanner may already hold results from earlier, so the first values are read at
    // once without waiting for its next change.
    update();
    followLanguage(this, [this] { update(); });
}

void StorageLensScreenModel::update()
{
    const StorageLensScanner& scanner = *m_scanner;
    const auto& path = scanner.navigationBreadcrumbs();
    assignNotifying(this, m_isScanning, scanner.isScanning(), &Model::isScanningChanged);
    assignNotifying(this, m_isDrillingDown, scanner.isDrillingDown(), &Model::isDrillingDownChanged);
    assignNotifying(this, m_overviewLine,
                    Presenter::overviewLine(scanner.volumeTotalBytes(), scanner.volumeFreeBytes()),
                    &Model::overviewLineChanged);
    // Refresh is offered only at the top level and while no scan is running.
    assignNotifying(this, m_showRefresh, !scanner.isScanning() && path.empty(), &Model::showRefreshChanged);
    assignNotifying(this, m_hasBreadcrumbs, !path.empty(), &Model::hasBreadcrumbsChanged);
    assignNotifying(this, m_currentTitle, path.empty() ? QString() : path.back().title,
                    &Model::currentTitleChanged);
    assignNotifying(this, m_parentTitle, Presenter::parentTitle(path).value_or(QString()),
                    &Model::parentTitleChanged);
    // Reads m_parentTitle, so it has to come after the assignment above or the help would name the
    // previous parent.
    assignNotifying(this, m_parentHelp, Presenter::parentHelp(m_parentTitle), &Model::parentHelpChanged);

    // hasCategories() counts the rows of m_categories, so the old answer must be taken before
    // setRows replaces them.
    const bool hadCategories = hasCategories();
    std::vector<StorageLensCard> cards;
    QList<double> totals;
    for (const auto& category : scanner.categories()) {
        cards.push_back(Presenter::card(category, category.id == m_selectedCategoryID));
        // Collected in the same loop as the cards, so entry i of the totals belongs to card i.
        totals.append(double(category.totalBytes));
    }
    m_categories->setRows(cards);
    if (hasCategories() != hadCategories)
        emit hasCategoriesChanged();
    assignNotifying(this, m_categoryTotals, std::move(totals), &Model::categoryTotalsChanged);
    assignNotifying(this, m_totalUserBytes, double(scanner.totalUserBytes()), &Model::totalUserBytesChanged);

    std::vector<StorageLensItem> items;
    for (const auto& item : scanner.currentFolderItems())
        items.push_back(Presenter::itemRow(item));
    m_folderItems->setRows(items);
    assignNotifying(this, m_folderTotalText, ByteSizes::text(scanner.currentFolderTotalBytes()),
                    &Model::folderTotalTextChanged);
    assignNotifying(this, m_folderTotalBytes, double(scanner.currentFolderTotalBytes()),
                    &Model::folderTotalBytesChanged);
}

void StorageLensScreenModel::appeared()
{
    // Showing the screen again reuses the categories already measured; refresh() scans regardless.
    if (m_scanner->categories().empty())
        m_scanner->scan();
}

void StorageLensScreenModel::refresh()
{
    m_scanner->scan();
}

void StorageLensScreenModel::toggleCategory(const QString& id)
{
    // One id is held, so opening a card closes the one open before. With "a" open, toggling "b"
    // leaves only "b" open, and toggling "b" again leaves none.
    m_selectedCategoryID = m_selectedCategoryID == id ? QString() : id;
    emit selectedCategoryIDChanged();
    // The expanded flag is stored inside each card, so the cards must be rebuilt for the new
    // selection to show.
    update();
}

QList<double> StorageLensScreenModel::segmentWidths(double barWidth) const
{
    // Measured from the scanner's integer totals in category order, so the widths line up with the
    // cards.
    std::vector<std::int64_t> totals;
    for (const auto& category : m_scanner->categories())
        totals.push_back(category.totalBytes);
    const auto widths = Presenter::segmentWidths(totals, m_scanner->totalUserBytes(), barWidth, segmentSpacing);
    return QList<double>(widths.begin(), widths.end());
}

double StorageLensScreenModel::shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const
{
    // The sizes arrive as doubles and are cut to whole bytes, so a parent total below 1 becomes 0
    // and gives the minimum width.
    return Presenter::shareBarWidth(std::int64_t(sizeBytes), std::int64_t(parentTotal), rowWidth);
}

// Searches the open folder's listing before the categories' top items, so the folder's entry wins
// if an id is in both. It returns a copy, which stays usable when the scanner's lists change, and
// nothing for an unknown id; drillDown and reveal then do nothing.
std::optional<StorageLensSubitem> StorageLensScreenModel::findItem(const QString& id) const
{
    for (const auto& item : m_scanner->currentFolderItems()) {
        if (item.id == id)
            return item;
    }
    for (const auto& category : m_scanner->categories()) {
        for (const auto& item : category.topItems) {
            if (item.id == id)
                return item;
        }
    }
    return std::nullopt;
}

void StorageLensScreenModel::drillDown(const QString& id)
{
    if (const auto item = findItem(id))
        m_scanner->drillDown(*item);
}

void StorageLensScreenModel::goHome()
{
    m_scanner->navigateBack(std::nullopt);
}

void StorageLensScreenModel::goToParent()
{
    const auto& path = m_scanner->navigationBreadcrumbs();
    // With the path A, B, C this goes back to B. With a single breadcrumb there is no parent
    // folder and the call does nothing.
    if (path.size() >= 2)
        m_scanner->navigateBack(path[path.size() - 2]);
}

void StorageLensScreenModel::reveal(const QString& id)
{
    if (const auto item = findItem(id))
        m_revealer->revealNative(item->location());
}

void StorageLensScreenModel::setItemToTrash(std::optional<StorageLensSubitem> item)
{
    // Visibility follows from whether an item is held. Swapping one pending item for another
    // therefore emits no visibility change, but the message is still updated.
    const bool wasShown = showTrashConfirm();
    m_itemToTrash = std::move(item);
    if (showTrashConfirm() != wasShown)
        emit showTrashConfirmChanged();
    assignNotifying(this, m_trashConfirmationMessage, Presenter::trashConfirmationMessage(m_itemToTrash),
                    &Model::trashConfirmationMessageChanged);
}

void StorageLensScreenModel::askToTrash(const QString& id)
{
    // An id that is no longer listed yields no item, which also clears a pending confirmation.
    setItemToTrash(findItem(id));
}

void StorageLensScreenModel::confirmTrash()
{
    // A copy is needed because the next call empties m_itemToTrash. Clearing it before the
    // deletion closes the confirmation first, and a second confirm finds no item and deletes
    // nothing.
    const auto item = m_itemToTrash;
    setItemToTrash(std::nullopt);
    // A refused move is dropped: the item simply stays listed.
    if (item)
        m_scanner->deleteItem(*item);
}

void StorageLensScreenModel::cancelTrash()
{
    setItemToTrash(std::nullopt);
}

} // namespace zelvix
