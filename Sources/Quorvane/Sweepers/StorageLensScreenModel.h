#pragma once

#include "StorageLensItems.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <optional>

namespace zelvix {

class StorageLensScanner;

namespace platform {
class FileRevealer;
}

/// One showing of the storage lens: the expanded card and the item awaiting the Trash
/// confirmation live here; the breakdown, the path and the listing are the shared
/// scanner's. The expanded card survives rescans by its id. Main thread.
class StorageLensScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
    Q_PROPERTY(bool isDrillingDown READ isDrillingDown NOTIFY changed)
    Q_PROPERTY(QString overviewLine READ overviewLine NOTIFY changed)
    Q_PROPERTY(bool showRefresh READ showRefresh NOTIFY changed)
    Q_PROPERTY(bool hasBreadcrumbs READ hasBreadcrumbs NOTIFY changed)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY changed)
    /// Empty while the path holds fewer than two folders.
    Q_PROPERTY(QString parentTitle READ parentTitle NOTIFY changed)
    Q_PROPERTY(QString parentHelp READ parentHelp NOTIFY changed)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY changed)
    /// The cards: id, title, icon, colour, total text, expanded, total bytes and item rows.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QString selectedCategoryID READ selectedCategoryID NOTIFY changed)
    Q_PROPERTY(double totalUserBytes READ totalUserBytes NOTIFY changed)
    Q_PROPERTY(QVariantList folderItems READ folderItems NOTIFY changed)
    Q_PROPERTY(QString folderTotalText READ folderTotalText NOTIFY changed)
    Q_PROPERTY(double folderTotalBytes READ folderTotalBytes NOTIFY changed)
    Q_PROPERTY(bool showTrashConfirm READ showTrashConfirm NOTIFY changed)
    Q_PROPERTY(QString trashConfirmationMessage READ trashConfirmationMessage NOTIFY changed)

public:
    /// The gap between two segments of the bar.
    static constexpr double segmentSpacing = 2;

    /// Over the shared scanner and the desktop's file manager.
    explicit StorageLensScreenModel(QObject* parent = nullptr);
    StorageLensScreenModel(StorageLensScanner& scanner, platform::FileRevealer& revealer,
                           QObject* parent = nullptr);

    bool isScanning() const;
    bool isDrillingDown() const;
    QString overviewLine() const;
    bool showRefresh() const;
    bool hasBreadcrumbs() const;
    QString currentTitle() const;
    QString parentTitle() const;
    QString parentHelp() const;
    bool hasCategories() const;
    QVariantList categories() const;
    const QString& selectedCategoryID() const { return m_selectedCategoryID; }
    double totalUserBytes() const;
    QVariantList folderItems() const;
    QString folderTotalText() const;
    double folderTotalBytes() const;
    bool showTrashConfirm() const { return m_itemToTrash.has_value(); }
    const std::optional<StorageLensSubitem>& itemToTrash() const { return m_itemToTrash; }
    QString trashConfirmationMessage() const;

    /// The screen is shown: scans when nothing has been measured.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void refresh();
    /// A card's header: expands it, or collapses it when it was the expanded one.
    Q_INVOKABLE void toggleCategory(const QString& id);
    /// The width of each category's segment, in order, in a bar this wide with gaps of
    /// `segmentSpacing`.
    Q_INVOKABLE QVariantList segmentWidths(double barWidth) const;
    Q_INVOKABLE double shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const;
    Q_INVOKABLE void drillDown(const QString& id);
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void goToParent();
    Q_INVOKABLE void reveal(const QString& id);
    Q_INVOKABLE void askToTrash(const QString& id);
    Q_INVOKABLE void confirmTrash();
    Q_INVOKABLE void cancelTrash();

signals:
    void changed();

private:
    std::optional<StorageLensSubitem> findItem(const QString& id) const;

    QPointer<StorageLensScanner> m_scanner;
    platform::FileRevealer* m_revealer = nullptr;
    QString m_selectedCategoryID;
    std::optional<StorageLensSubitem> m_itemToTrash;
};

} // namespace zelvix
