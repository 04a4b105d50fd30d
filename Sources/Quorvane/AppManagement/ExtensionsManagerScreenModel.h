#pragma once

#include "AppManagementRows.h"
#include "ExtensionCategoryEntry.h"
#include "RecordListModel.h"

#include "apps/ExtensionItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include <optional>

namespace zelvix {

class ExtensionsManager;

namespace platform {
class FileRevealer;
}

/// The extensions screen's state: the chosen category and the move confirmation of its own,
/// the list, flags and result line read from the manager, texts from
/// `ExtensionsManagerPresenter`. Main thread.
class ExtensionsManagerScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The category the list shows (`audioPlugin` first); a number that is no category changes
    /// nothing.
    Q_PROPERTY(zelvix::ExtensionCategories::ExtensionCategory selectedCategory READ selectedCategory WRITE
                   setSelectedCategory NOTIFY selectedCategoryChanged)
    /// One per category in order.
    Q_PROPERTY(QList<zelvix::ExtensionCategoryEntry> pills READ pillList NOTIFY pillsChanged)
    /// "scanning", "list" or "empty".
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    /// One `ExtensionRowItem` row per item of the chosen category.
    Q_PROPERTY(zelvix::RecordListModel* rows READ rowList CONSTANT)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY managerStateChanged)
    /// The result line; empty while there is none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY managerStateChanged)
    Q_PROPERTY(bool actionIsError READ actionIsError NOTIFY managerStateChanged)
    Q_PROPERTY(bool showConfirmTrash READ showConfirmTrash NOTIFY confirmationChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationChanged)

public:
    /// What the screen shows in place of its list, or the list.
    enum class Content { Scanning, Empty, List };
    Q_ENUM(Content)

    /// Over the process-wide manager and the desktop's file manager.
    explicit ExtensionsManagerScreenModel(QObject* parent = nullptr);
    ExtensionsManagerScreenModel(ExtensionsManager& manager, platform::FileRevealer& revealer,
                                 QObject* parent = nullptr);

    ExtensionCategory selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(ExtensionCategory category);
    std::vector<ExtensionCategoryEntry> pills() const;
    QList<ExtensionCategoryEntry> pillList() const;
    Content content() const;
    std::vector<ExtensionRowItem> rows() const { return m_rows.rows(); }
    RecordListModel* rowList() { return &m_rows; }
    bool showsRefresh() const;
    QString actionMessage() const;
    bool actionIsError() const;
    bool showConfirmTrash() const { return m_showConfirmTrash; }
    QString confirmationMessage() const;
    const std::optional<ExtensionItem>& itemToTrash() const { return m_itemToTrash; }

    /// Scans when the manager has no items.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void reveal(const QString& id);
    /// Asks whether the item goes to the Trash.
    Q_INVOKABLE void askToTrash(const QString& id);
    Q_INVOKABLE void confirmTrash();
    Q_INVOKABLE void cancelTrash();

signals:
    void selectedCategoryChanged();
    void pillsChanged();
    void contentChanged();
    /// The manager's scan, removal or result line may have changed.
    void managerStateChanged();
    void confirmationChanged();

private:
    /// After the manager changed: the rows in place and every text it feeds.
    void managerChanged();
    void refreshRows();
    std::optional<ExtensionItem> itemWithId(const QString& id) const;

    QPointer<ExtensionsManager> m_manager;
    platform::FileRevealer* m_revealer = nullptr;
    ExtensionCategory m_selectedCategory = ExtensionCategory::audioPlugin;
    std::optional<ExtensionItem> m_itemToTrash;
    bool m_showConfirmTrash = false;
    RecordList<ExtensionRowItem> m_rows{this};
};

} // namespace zelvix
