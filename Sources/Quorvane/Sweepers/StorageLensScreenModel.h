#pragma once

#include "RecordListModel.h"
#include "StorageLensCard.h"
#include "StorageLensFolder.h"
#include "StorageLensItem.h"
#include "sweepers/StorageLensItems.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

class StorageLensScanner;

namespace platform {
class FileRevealer;
}

/// One showing of the storage lens: the expanded card and the item awaiting the Trash
/// confirmation live here; the breakdown, the path and the listing are the shared
/// scanner's. The expanded card survives rescans by its id. Every property is worked out
/// again when the scanner or an input changes and reports only when its value changed; the
/// cards and the folder's items update their rows in place. Main thread.
class StorageLensScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(QString overviewLine READ overviewLine NOTIFY overviewLineChanged)
    Q_PROPERTY(bool showRefresh READ showRefresh NOTIFY showRefreshChanged)
    Q_PROPERTY(bool hasBreadcrumbs READ hasBreadcrumbs NOTIFY hasBreadcrumbsChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    /// Empty while the path holds fewer than two folders.
    Q_PROPERTY(QString parentTitle READ parentTitle NOTIFY parentTitleChanged)
    Q_PROPERTY(QString parentHelp READ parentHelp NOTIFY parentHelpChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY hasCategoriesChanged)
    /// The cards, `StorageLensCard`s.
    Q_PROPERTY(zelvix::RecordListModel* categories READ categories CONSTANT)
    /// Each card's total, in order: what the bar's segments are measured from.
    Q_PROPERTY(QList<double> categoryTotals READ categoryTotals NOTIFY categoryTotalsChanged)
    Q_PROPERTY(QString selectedCategoryID READ selectedCategoryID NOTIFY selectedCategoryIDChanged)
    Q_PROPERTY(double totalUserBytes READ totalUserBytes NOTIFY totalUserBytesChanged)
    Q_PROPERTY(bool showTrashConfirm READ showTrashConfirm NOTIFY showTrashConfirmChanged)
    Q_PROPERTY(QString trashConfirmationMessage READ trashConfirmationMessage NOTIFY trashConfirmationMessageChanged)
    /// The drilled-into folder: its items and what is done with one of them.
    Q_PROPERTY(zelvix::StorageLensFolder* folder READ folder CONSTANT)

public:
    /// The gap between two segments of the bar.
    static constexpr double segmentSpacing = 2;

    /// Over the shared scanner and the desktop's file manager.
    explicit StorageLensScreenModel(QObject* parent = nullptr);
    StorageLensScreenModel(StorageLensScanner& scanner, platform::FileRevealer& revealer,
                           QObject* parent = nullptr);

    bool isScanning() const { return m_isScanning; }
    bool isDrillingDown() const { return m_isDrillingDown; }
    const QString& overviewLine() const { return m_overviewLine; }
    bool showRefresh() const { return m_showRefresh; }
    bool hasBreadcrumbs() const { return m_hasBreadcrumbs; }
    const QString& currentTitle() const { return m_currentTitle; }
    const QString& parentTitle() const { return m_parentTitle; }
    const QString& parentHelp() const { return m_parentHelp; }
    bool hasCategories() const { return m_categories->count() > 0; }
    RecordListModel* categories() const { return m_categories; }
    std::vector<StorageLensCard> cards() const { return m_categories->rows(); }
    const QList<double>& categoryTotals() const { return m_categoryTotals; }
    const QString& selectedCategoryID() const { return m_selectedCategoryID; }
    double totalUserBytes() const { return m_totalUserBytes; }
    RecordListModel* folderItems() const { return m_folderItems; }
    const QString& folderTotalText() const { return m_folderTotalText; }
    double folderTotalBytes() const { return m_folderTotalBytes; }
    bool showTrashConfirm() const { return m_itemToTrash.has_value(); }
    const std::optional<StorageLensSubitem>& itemToTrash() const { return m_itemToTrash; }
    const QString& trashConfirmationMessage() const { return m_trashConfirmationMessage; }

    /// The screen is shown: scans when nothing has been measured.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    /// A card's header: expands it, or collapses it when it was the expanded one.
    Q_INVOKABLE void toggleCategory(const QString& id);
    /// The width of each category's segment, in order, in a bar this wide with gaps of
    /// `segmentSpacing`.
    Q_INVOKABLE QList<double> segmentWidths(double barWidth) const;
    double shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const;
    void drillDown(const QString& id);
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void goToParent();
    void reveal(const QString& id);
    void askToTrash(const QString& id);
    Q_INVOKABLE void confirmTrash();
    Q_INVOKABLE void cancelTrash();

    StorageLensFolder* folder() const { return m_folder; }

signals:
    void isScanningChanged();
    void isDrillingDownChanged();
    void overviewLineChanged();
    void showRefreshChanged();
    void hasBreadcrumbsChanged();
    void currentTitleChanged();
    void parentTitleChanged();
    void parentHelpChanged();
    void hasCategoriesChanged();
    void categoryTotalsChanged();
    void selectedCategoryIDChanged();
    void totalUserBytesChanged();
    void folderTotalTextChanged();
    void folderTotalBytesChanged();
    void showTrashConfirmChanged();
    void trashConfirmationMessageChanged();

private:
    /// Works every property out again from the scanner and this screen's inputs.
    void update();
    void setItemToTrash(std::optional<StorageLensSubitem> item);
    std::optional<StorageLensSubitem> findItem(const QString& id) const;

    QPointer<StorageLensScanner> m_scanner;
    platform::FileRevealer* m_revealer = nullptr;
    QString m_selectedCategoryID;
    std::optional<StorageLensSubitem> m_itemToTrash;

    bool m_isScanning = false;
    bool m_isDrillingDown = false;
    QString m_overviewLine;
    bool m_showRefresh = false;
    bool m_hasBreadcrumbs = false;
    QString m_currentTitle;
    QString m_parentTitle;
    QString m_parentHelp;
    QList<double> m_categoryTotals;
    double m_totalUserBytes = 0;
    QString m_folderTotalText;
    double m_folderTotalBytes = 0;
    QString m_trashConfirmationMessage;
    RecordList<StorageLensCard>* m_categories;
    RecordList<StorageLensItem>* m_folderItems;
    StorageLensFolder* m_folder;
};

} // namespace zelvix
