#pragma once

#include "cleanup/CategorySelectionState.h"
#include "cleanup/DiskScanCategory.h"
#include "cleanup/DiskScanServices.h"
#include "cleanup/JunkRemoval.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// The one state of the junk scan, the user's selection and the deletion (QML type
/// `DiskScanModel`, uncreatable; the application hands `shared()` to its screens). Every
/// property changes on the main thread only; the scan and the deletion run on the thread
/// pool and report back with queued calls.
///
/// An item is selected when its category's id is in `selectedCategoryIDs` and its own id
/// is not in `deselectedItemIDs`. Totals count each path once: an item repeated in two
/// categories, or inside another listed item, adds nothing (category sizes stay as given).
///
/// QML draws the categories through `DiskScanViewState.categoryRows`, which carries each row's
/// selection; selection is changed by id (`toggleCategory`, `toggleItem`).
class DiskScanModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the junk scan.")
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(QStringList selectedCategoryIDs READ selectedCategoryIDList NOTIFY selectionChanged)
    Q_PROPERTY(QStringList deselectedItemIDs READ deselectedItemIDList NOTIFY selectionChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY isDeletingChanged)
    Q_PROPERTY(bool hasResultText READ hasResultText NOTIFY resultTextChanged)
    /// The last deletion's outcome ("Freed 12 MB"); empty while absent.
    Q_PROPERTY(QString resultText READ resultTextShown NOTIFY resultTextChanged)
    /// The screen shows the delete confirmation; its cancel writes false.
    Q_PROPERTY(bool isConfirmingDelete READ isConfirmingDelete WRITE setIsConfirmingDelete NOTIFY
                   isConfirmingDeleteChanged)
    /// 0 to 1, in steps of 1/17.
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(int deletedItemCount READ deletedItemCount NOTIFY deleteProgressChanged)
    Q_PROPERTY(double freedBytesSoFar READ freedBytesSoFarValue NOTIFY deleteProgressChanged)
    Q_PROPERTY(int totalItemsToDelete READ totalItemsToDelete NOTIFY deleteProgressChanged)
    /// Bytes of the selected items, each path once.
    Q_PROPERTY(double selectedTotalBytes READ selectedTotalBytesValue NOTIFY selectionChanged)
    /// Bytes of every item of the categories selected by default, whatever the user chose,
    /// each path once: the window's junk estimate.
    Q_PROPERTY(double totalJunkBytes READ totalJunkBytesValue NOTIFY categoriesChanged)

public:
    explicit DiskScanModel(DiskScanServices services, QObject* parent = nullptr);
    ~DiskScanModel() override;

    /// The application's instance over this host, made on first use on the main thread.
    static DiskScanModel& shared();

    bool isScanning() const { return m_isScanning; }
    const std::vector<DiskScanCategory>& categories() const { return m_categories; }
    const QSet<QString>& selectedCategoryIDs() const { return m_selectedCategoryIDs; }
    const QSet<QString>& deselectedItemIDs() const { return m_deselectedItemIDs; }
    bool isDeleting() const { return m_isDeleting; }
    const std::optional<QString>& resultText() const { return m_resultText; }
    bool isConfirmingDelete() const { return m_isConfirmingDelete; }
    void setIsConfirmingDelete(bool value);
    double scanProgress() const { return m_scanProgress; }
    int deletedItemCount() const { return m_deletedItemCount; }
    qint64 freedBytesSoFar() const { return m_freedBytesSoFar; }
    int totalItemsToDelete() const { return m_totalItemsToDelete; }
    qint64 selectedTotalBytes() const;
    qint64 totalJunkBytes() const;
    // QML reads byte counts as numbers.
    double freedBytesSoFarValue() const { return double(m_freedBytesSoFar); }
    double selectedTotalBytesValue() const { return double(selectedTotalBytes()); }
    double totalJunkBytesValue() const { return double(totalJunkBytes()); }

    /// Starts a scan unless one was started before and `forceRescan` is false. A forced
    /// rescan overtakes a running scan: nothing more of the older one arrives, and it stops
    /// before its next category.
    Q_INVOKABLE void startScanIfNeeded(bool forceRescan);

    bool isItemSelected(const DiskScanItem& item, const DiskScanCategory& category) const;
    /// What deletion will do with `item` (see `DiskScanServices::fateOf`).
    JunkRemoval::Fate fateOf(const DiskScanItem& item) const;
    CategorySelectionState categorySelectionState(const DiskScanCategory& category) const;
    void toggleCategorySelection(const DiskScanCategory& category);
    void toggleItemSelection(const DiskScanItem& item, const DiskScanCategory& category);

    /// Shows the confirmation when something of at least 1 byte is selected and no
    /// deletion runs.
    Q_INVOKABLE void requestDelete();
    /// Hides the confirmation and deletes the selected items (each `id` once) in the
    /// background; then drops what went from the lists and sets `resultText`.
    Q_INVOKABLE void confirmDelete();

    // The same by identifier (QML toggles; the view state reads); unknown identifiers do
    // nothing (or answer none).
    bool isItemSelectedIn(const QString& itemId, const QString& categoryId) const;
    /// "all", "partial" or "none".
    QString selectionState(const QString& categoryId) const;
    Q_INVOKABLE void toggleCategory(const QString& categoryId);
    Q_INVOKABLE void toggleItem(const QString& itemId, const QString& categoryId);

    QStringList selectedCategoryIDList() const;
    QStringList deselectedItemIDList() const;
    bool hasResultText() const { return m_resultText.has_value(); }
    QString resultTextShown() const { return m_resultText.value_or(QString()); }

signals:
    void isScanningChanged();
    void categoriesChanged();
    void selectionChanged();
    void isDeletingChanged();
    void resultTextChanged();
    void isConfirmingDeleteChanged();
    void scanProgressChanged();
    void deleteProgressChanged();

private:
    void appendScanned(DiskScanCategory category);
    void applyDeleteResult(const DiskScanDeleteResult& result);
    void setIsScanning(bool value);
    void setIsDeleting(bool value);
    void setResultText(std::optional<QString> text);
    void setScanProgress(double value);
    void setDeleteProgress(int deletedCount, qint64 freedBytes);
    /// The selected items in category order, repeats included.
    std::vector<DiskScanItem> selectedItems() const;
    /// The same, pointing into `m_categories` (valid until they change).
    std::vector<const DiskScanItem*> selectedItemsInPlace() const;
    const DiskScanCategory* categoryWithId(const QString& id) const;

    std::shared_ptr<const DiskScanServices> m_services;
    /// Bumped by every scan start and by destruction; a scan whose number is no longer
    /// current delivers nothing and stops.
    std::shared_ptr<std::atomic<quint64>> m_scanGeneration;
    /// Set when the model goes, so a running deletion stops.
    std::shared_ptr<std::atomic<bool>> m_stopDeletion;

    bool m_isScanning = false;
    std::vector<DiskScanCategory> m_categories;
    QSet<QString> m_selectedCategoryIDs;
    QSet<QString> m_deselectedItemIDs;
    bool m_isDeleting = false;
    std::optional<QString> m_resultText;
    bool m_isConfirmingDelete = false;
    double m_scanProgress = 0;
    int m_deletedItemCount = 0;
    qint64 m_freedBytesSoFar = 0;
    int m_totalItemsToDelete = 0;
    bool m_hasScannedOnce = false;
    /// The totals of the current selection and categories; worked out on the first read.
    mutable std::optional<qint64> m_selectedTotalBytes;
    mutable std::optional<qint64> m_totalJunkBytes;
};

} // namespace zelvix
