#include "StorageLensScreenModel.h"

#include "StorageLensPresenter.h"
#include "StorageLensScanner.h"

#include "ByteSizes.h"
#include "FileRevealer.h"

namespace zelvix {

namespace Presenter = StorageLensPresenter;

StorageLensScreenModel::StorageLensScreenModel(QObject* parent)
    : StorageLensScreenModel(StorageLensScanner::shared(), platform::FileRevealer::system(), parent)
{
}

StorageLensScreenModel::StorageLensScreenModel(StorageLensScanner& scanner, platform::FileRevealer& revealer,
                                               QObject* parent)
    : QObject(parent), m_scanner(&scanner), m_revealer(&revealer)
{
    connect(m_scanner, &StorageLensScanner::changed, this, &StorageLensScreenModel::changed);
}

bool StorageLensScreenModel::isScanning() const
{
    return m_scanner->isScanning();
}

bool StorageLensScreenModel::isDrillingDown() const
{
    return m_scanner->isDrillingDown();
}

QString StorageLensScreenModel::overviewLine() const
{
    return Presenter::overviewLine(m_scanner->volumeTotalBytes(), m_scanner->volumeFreeBytes());
}

bool StorageLensScreenModel::showRefresh() const
{
    return !m_scanner->isScanning() && m_scanner->navigationBreadcrumbs().empty();
}

bool StorageLensScreenModel::hasBreadcrumbs() const
{
    return !m_scanner->navigationBreadcrumbs().empty();
}

QString StorageLensScreenModel::currentTitle() const
{
    const auto& path = m_scanner->navigationBreadcrumbs();
    return path.empty() ? QString() : path.back().title;
}

QString StorageLensScreenModel::parentTitle() const
{
    return Presenter::parentTitle(m_scanner->navigationBreadcrumbs()).value_or(QString());
}

QString StorageLensScreenModel::parentHelp() const
{
    return Presenter::parentHelp(parentTitle());
}

bool StorageLensScreenModel::hasCategories() const
{
    return !m_scanner->categories().empty();
}

QVariantList StorageLensScreenModel::categories() const
{
    QVariantList cards;
    for (const auto& category : m_scanner->categories()) {
        QVariantList items;
        for (const auto& item : category.topItems)
            items.append(Presenter::itemRow(item));
        cards.append(QVariantMap{
            {QStringLiteral("id"), category.id},
            {QStringLiteral("title"), category.title},
            {QStringLiteral("icon"), category.icon},
            {QStringLiteral("color"), category.color},
            {QStringLiteral("totalText"), ByteSizes::text(category.totalBytes)},
            {QStringLiteral("totalBytes"), double(category.totalBytes)},
            {QStringLiteral("help"), Presenter::segmentHelp(category)},
            {QStringLiteral("expanded"), category.id == m_selectedCategoryID},
            {QStringLiteral("items"), items},
        });
    }
    return cards;
}

double StorageLensScreenModel::totalUserBytes() const
{
    return double(m_scanner->totalUserBytes());
}

QVariantList StorageLensScreenModel::folderItems() const
{
    QVariantList rows;
    for (const auto& item : m_scanner->currentFolderItems())
        rows.append(Presenter::itemRow(item));
    return rows;
}

QString StorageLensScreenModel::folderTotalText() const
{
    return ByteSizes::text(m_scanner->currentFolderTotalBytes());
}

double StorageLensScreenModel::folderTotalBytes() const
{
    return double(m_scanner->currentFolderTotalBytes());
}

QString StorageLensScreenModel::trashConfirmationMessage() const
{
    return Presenter::trashConfirmationMessage(m_itemToTrash);
}

void StorageLensScreenModel::appeared()
{
    if (m_scanner->categories().empty())
        m_scanner->scan();
}

void StorageLensScreenModel::refresh()
{
    m_scanner->scan();
}

void StorageLensScreenModel::toggleCategory(const QString& id)
{
    m_selectedCategoryID = m_selectedCategoryID == id ? QString() : id;
    emit changed();
}

QVariantList StorageLensScreenModel::segmentWidths(double barWidth) const
{
    std::vector<std::int64_t> totals;
    for (const auto& category : m_scanner->categories())
        totals.push_back(category.totalBytes);
    QVariantList widths;
    for (const double width :
         Presenter::segmentWidths(totals, m_scanner->totalUserBytes(), barWidth, segmentSpacing))
        widths.append(width);
    return widths;
}

double StorageLensScreenModel::shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const
{
    return Presenter::shareBarWidth(std::int64_t(sizeBytes), std::int64_t(parentTotal), rowWidth);
}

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
    if (path.size() >= 2)
        m_scanner->navigateBack(path[path.size() - 2]);
}

void StorageLensScreenModel::reveal(const QString& id)
{
    if (const auto item = findItem(id))
        m_revealer->revealNative(item->location());
}

void StorageLensScreenModel::askToTrash(const QString& id)
{
    m_itemToTrash = findItem(id);
    emit changed();
}

void StorageLensScreenModel::confirmTrash()
{
    const auto item = m_itemToTrash;
    m_itemToTrash.reset();
    emit changed();
    // A refused move is dropped: the item simply stays listed.
    if (item)
        m_scanner->deleteItem(*item);
}

void StorageLensScreenModel::cancelTrash()
{
    m_itemToTrash.reset();
    emit changed();
}

} // namespace zelvix
