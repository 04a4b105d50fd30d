#pragma once

#include "clipboard/ClipboardEntry.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

class ClipboardHistoryStore;
class Pasteboard;

/// The clipboard history as the strip's cards see it: one row per entry, newest
/// first, following every change of the store row by row so that cards keep their
/// state. Picking a row puts its text back on the clipboard. Main thread only.
class ClipboardHistoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the clipboard panel")
    Q_PROPERTY(int count READ rowCountProperty NOTIFY countChanged)

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        TextRole,
        PreviewRole,
        TimeTextRole,
        CharacterCountRole,
    };

    ClipboardHistoryListModel(ClipboardHistoryStore& store, Pasteboard& pasteboard,
                              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Replaces the clipboard's content with the row's text, as plain text only. The
    /// history itself moves the text to the front when the monitor sees the change.
    Q_INVOKABLE void pick(int row);
    /// Removes the row's entry from the history.
    Q_INVOKABLE void remove(int row);
    /// Empties the history.
    Q_INVOKABLE void clear();

    /// Hours and minutes of `copiedAt` in the time zone and the time format of `locale`
    /// (the user's locale on the cards).
    static QString timeText(const QDateTime& copiedAt, const QLocale& locale);

signals:
    void countChanged();

private:
    int rowCountProperty() const { return rowCount(); }
    void follow();

    ClipboardHistoryStore& m_store;
    Pasteboard& m_pasteboard;
    /// The store's entries as last published to the views, with their derived texts.
    struct Row
    {
        ClipboardEntry entry;
        QString preview;
        int characterCount = 0;
    };
    std::vector<Row> m_rows;
};

} // namespace zelvix
