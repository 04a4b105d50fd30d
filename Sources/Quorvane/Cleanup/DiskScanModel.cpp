#include "DiskScanModel.h"

#include "shared/BackgroundWork.h"
#include "cleanup/JunkItemSet.h"
#include "cleanup/JunkTables.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"

#include "texts/ByteSizes.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace zelvix {

DiskScanModel::DiskScanModel(DiskScanServices services, QObject* parent)
    : QObject(parent), m_services(std::make_shared<const DiskScanServices>(std::move(services))),
      m_scanGeneration(std::make_shared<std::atomic<quint64>>(0)),
      m_stopDeletion(std::make_shared<std::atomic<bool>>(false))
{
    // The totals walk every item; they are worked out once per change, however often screens
    // read them. Connected first, so the caches are cleared before any screen hears of a change.
    connect(this, &DiskScanModel::selectionChanged, this, [this] { m_selectedTotalBytes.reset(); });
    connect(this, &DiskScanModel::categoriesChanged, this, [this] {
        m_selectedTotalBytes.reset();
        m_totalJunkBytes.reset();
    });
    followLanguage(this);
}

DiskScanModel::~DiskScanModel()
{
    ++*m_scanGeneration;
    *m_stopDeletion = true;
}

DiskScanModel& DiskScanModel::shared()
{
    static auto* model = new DiskScanModel(DiskScanServices::over(std::make_shared<const DiskScanner>()),
                                           QCoreApplication::instance());
    return *model;
}

void DiskScanModel::setIsConfirmingDelete(bool value)
{
    if (m_isConfirmingDelete == value)
        return;
    m_isConfirmingDelete = value;
    emit isConfirmingDeleteChanged();
}

qint64 DiskScanModel::selectedTotalBytes() const
{
    if (!m_selectedTotalBytes)
        m_selectedTotalBytes = JunkItemSet::countedOnceBytes(selectedItemsInPlace());
    return *m_selectedTotalBytes;
}

qint64 DiskScanModel::totalJunkBytes() const
{
    if (!m_totalJunkBytes) {
        std::vector<const DiskScanItem*> items;
        for (const DiskScanCategory& category : m_categories) {
            if (category.selectedByDefault) {
                for (const DiskScanItem& item : category.items)
                    items.push_back(&item);
            }
        }
        m_totalJunkBytes = JunkItemSet::countedOnceBytes(items);
    }
    return *m_totalJunkBytes;
}

void DiskScanModel::startScanIfNeeded(bool forceRescan)
{
    if (!forceRescan && m_hasScannedOnce)
        return;
    m_hasScannedOnce = true;
    const quint64 generation = ++*m_scanGeneration;
    setIsScanning(true);
    setResultText(std::nullopt);
    setScanProgress(0);
    m_categories.clear();
    emit categoriesChanged();
    m_selectedCategoryIDs.clear();
    m_deselectedItemIDs.clear();
    emit selectionChanged();

    QPointer<DiskScanModel> self(this);
    platform::workThreadPool().start(
        [services = m_services, current = m_scanGeneration, generation, self] {
            const auto overtaken = [current, generation] { return current->load() != generation; };
            // Each delivery is checked again on the main thread: the scan may be overtaken
            // between producing a category and its arrival.
            const auto onMain = [self, overtaken](auto fn) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, overtaken, fn = std::move(fn)]() mutable {
                        if (self && !overtaken())
                            fn(*self);
                    },
                    Qt::QueuedConnection);
            };
            services->scan(
                [onMain](std::optional<DiskScanCategory> category, int index) {
                    onMain([category = std::move(category), index](DiskScanModel& model) mutable {
                        if (category)
                            model.appendScanned(std::move(*category));
                        model.setScanProgress(double(index) / JunkTables::categoryCount);
                    });
                },
                overtaken);
            onMain([](DiskScanModel& model) {
                model.setIsScanning(false);
                model.setScanProgress(1);
            });
        });
}

void DiskScanModel::appendScanned(DiskScanCategory category)
{
    if (category.selectedByDefault)
        m_selectedCategoryIDs.insert(category.id);
    m_categories.push_back(std::move(category));
    emit categoriesChanged();
    emit selectionChanged();
}

bool DiskScanModel::isItemSelected(const DiskScanItem& item, const DiskScanCategory& category) const
{
    return m_selectedCategoryIDs.contains(category.id) && !m_deselectedItemIDs.contains(item.id);
}

CategorySelectionState DiskScanModel::categorySelectionState(const DiskScanCategory& category) const
{
    if (!m_selectedCategoryIDs.contains(category.id))
        return CategorySelectionState::none;
    const auto deselected =
        std::count_if(category.items.begin(), category.items.end(),
                      [this](const DiskScanItem& i) { return m_deselectedItemIDs.contains(i.id); });
    if (deselected == 0)
        return CategorySelectionState::all;
    return std::size_t(deselected) < category.items.size() ? CategorySelectionState::partial
                                                           : CategorySelectionState::none;
}

void DiskScanModel::toggleCategorySelection(const DiskScanCategory& category)
{
    if (m_selectedCategoryIDs.contains(category.id))
        m_selectedCategoryIDs.remove(category.id);
    else
        m_selectedCategoryIDs.insert(category.id);
    for (const DiskScanItem& item : category.items)
        m_deselectedItemIDs.remove(item.id);
    emit selectionChanged();
}

void DiskScanModel::toggleItemSelection(const DiskScanItem& item, const DiskScanCategory& category)
{
    if (!m_selectedCategoryIDs.contains(category.id)) {
        // Selecting one item of an unselected category selects it with that item only.
        m_selectedCategoryIDs.insert(category.id);
        for (const DiskScanItem& other : category.items) {
            if (other.id != item.id)
                m_deselectedItemIDs.insert(other.id);
        }
        m_deselectedItemIDs.remove(item.id);
    } else if (m_deselectedItemIDs.contains(item.id)) {
        m_deselectedItemIDs.remove(item.id);
    } else {
        m_deselectedItemIDs.insert(item.id);
        const bool noneLeft =
            std::all_of(category.items.begin(), category.items.end(),
                        [this](const DiskScanItem& i) { return m_deselectedItemIDs.contains(i.id); });
        if (noneLeft) {
            m_selectedCategoryIDs.remove(category.id);
            for (const DiskScanItem& other : category.items)
                m_deselectedItemIDs.remove(other.id);
        }
    }
    emit selectionChanged();
}

JunkRemoval::Fate DiskScanModel::fateOf(const DiskScanItem& item) const
{
    if (m_services->fateOf)
        return m_services->fateOf(item);
    return item.isTrashItem ? JunkRemoval::Fate::removedForGood : JunkRemoval::Fate::movedToTrash;
}

void DiskScanModel::requestDelete()
{
    if (selectedTotalBytes() < 1 || m_isDeleting)
        return;
    setIsConfirmingDelete(true);
}

void DiskScanModel::confirmDelete()
{
    setIsConfirmingDelete(false);
    if (m_isDeleting)
        return;
    const std::vector<DiskScanItem> items = JunkItemSet::withoutRepeats(selectedItems());
    if (items.empty())
        return;
    setIsDeleting(true);
    m_totalItemsToDelete = int(items.size());
    setDeleteProgress(0, 0);

    QPointer<DiskScanModel> self(this);
    auto throttle = std::make_shared<DeleteProgressThrottle>(m_services->now);
    auto running = BackgroundWork::run([services = m_services, stop = m_stopDeletion, items, throttle, self] {
        const int total = int(items.size());
        return services->deleteItems(
            items, [stop] { return stop->load(); },
            [throttle, self, total](int handled, std::int64_t freedBytes) {
                if (!throttle->shouldPublish(handled == total))
                    return;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, handled, freedBytes] {
                        if (self)
                            self->setDeleteProgress(handled, freedBytes);
                    },
                    Qt::QueuedConnection);
            });
    });
    BackgroundWork::whenDone(running, this, [this](QFuture<DiskScanDeleteResult> finished) {
        try {
            applyDeleteResult(finished.result());
        } catch (...) {
            // Nothing is reported as done that was not: the lists stay as they were.
            setIsDeleting(false);
        }
    });
}

void DiskScanModel::applyDeleteResult(const DiskScanDeleteResult& result)
{
    const QString freed = ByteSizes::text(result.freedBytes, platform::ByteCountStyle::file);
    setResultText(result.failedCount > 0         ? t("diskScanPartialFail"_key, freed)
                  : result.leftAtMountsCount > 0 ? t("diskScanLeftAtMounts"_key, freed)
                                                 : t("resultFreedAmount"_key, freed));
    std::vector<DiskScanCategory> remaining;
    QSet<QString> remainingIDs;
    // An item that stayed with part of it gone (stopped at a mount point) shows what is left.
    QHash<QString, const DiskScanItem*> now;
    for (const DiskScanItem& item : result.remeasured)
        now.insert(item.id, &item);
    for (DiskScanCategory category : m_categories) {
        std::erase_if(category.items,
                      [&](const DiskScanItem& item) { return result.deletedIDs.contains(item.id); });
        for (DiskScanItem& item : category.items) {
            if (const DiskScanItem* measured = now.value(item.id)) {
                item.sizeBytes = measured->sizeBytes;
                item.listed = measured->listed;
            }
        }
        if (category.items.empty())
            continue;
        remainingIDs.insert(category.id);
        remaining.push_back(std::move(category));
    }
    m_categories = std::move(remaining);
    m_deselectedItemIDs.subtract(result.deletedIDs);
    m_selectedCategoryIDs.intersect(remainingIDs);
    emit categoriesChanged();
    emit selectionChanged();
    setIsDeleting(false);
}

std::vector<DiskScanItem> DiskScanModel::selectedItems() const
{
    std::vector<DiskScanItem> items;
    for (const DiskScanItem* item : selectedItemsInPlace())
        items.push_back(*item);
    return items;
}

std::vector<const DiskScanItem*> DiskScanModel::selectedItemsInPlace() const
{
    std::vector<const DiskScanItem*> items;
    for (const DiskScanCategory& category : m_categories) {
        if (!m_selectedCategoryIDs.contains(category.id))
            continue;
        for (const DiskScanItem& item : category.items) {
            if (!m_deselectedItemIDs.contains(item.id))
                items.push_back(&item);
        }
    }
    return items;
}

void DiskScanModel::setIsScanning(bool value)
{
    if (m_isScanning == value)
        return;
    m_isScanning = value;
    emit isScanningChanged();
}

void DiskScanModel::setIsDeleting(bool value)
{
    if (m_isDeleting == value)
        return;
    m_isDeleting = value;
    emit isDeletingChanged();
}

void DiskScanModel::setResultText(std::optional<QString> text)
{
    if (m_resultText == text)
        return;
    m_resultText = std::move(text);
    emit resultTextChanged();
}

void DiskScanModel::setScanProgress(double value)
{
    if (m_scanProgress == value)
        return;
    m_scanProgress = value;
    emit scanProgressChanged();
}

void DiskScanModel::setDeleteProgress(int deletedCount, qint64 freedBytes)
{
    m_deletedItemCount = deletedCount;
    m_freedBytesSoFar = freedBytes;
    emit deleteProgressChanged();
}

} // namespace zelvix
