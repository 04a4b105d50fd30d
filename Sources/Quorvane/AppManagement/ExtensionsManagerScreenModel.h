#pragma once

#include "ExtensionItem.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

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
    /// The raw value of the category the list shows ("audioPlugin" first).
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY changed)
    /// One map per category in order: category, title ("Audio (3)"), symbol, selected.
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    /// "scanning", "list" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    /// One map per item of the chosen category: id, name, path, sizeText, symbol.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY changed)
    /// The result line; empty while there is none.
    Q_PROPERTY(QString actionMessage READ actionMessage NOTIFY changed)
    Q_PROPERTY(bool actionIsError READ actionIsError NOTIFY changed)
    Q_PROPERTY(bool showConfirmTrash READ showConfirmTrash NOTIFY changed)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY changed)

public:
    /// Over the process-wide manager and the desktop's file manager.
    explicit ExtensionsManagerScreenModel(QObject* parent = nullptr);
    ExtensionsManagerScreenModel(ExtensionsManager& manager, platform::FileRevealer& revealer,
                                 QObject* parent = nullptr);

    QString selectedCategory() const;
    void setSelectedCategory(const QString& raw);
    QVariantList pills() const;
    QString content() const;
    QVariantList rows() const;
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
    void changed();

private:
    std::optional<ExtensionItem> itemWithId(const QString& id) const;

    QPointer<ExtensionsManager> m_manager;
    platform::FileRevealer* m_revealer = nullptr;
    ExtensionCategory m_selectedCategory = ExtensionCategory::audioPlugin;
    std::optional<ExtensionItem> m_itemToTrash;
    bool m_showConfirmTrash = false;
};

} // namespace zelvix
