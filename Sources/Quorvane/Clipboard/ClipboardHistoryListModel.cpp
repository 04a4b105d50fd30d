/*
 * Mirrors the clipboard history store as list rows. The store is the source of truth: its
 * entriesChanged signal runs follow(), which edits the rows step by step so that views keep the
 * delegates of surviving entries. remove() and clear() act on the store and leave the rows to
 * follow(), while pick() writes a row's text to the pasteboard. Preview and character count are
 * worked out once per row, and data() reads them from there.
 */
#include "ClipboardHistoryListModel.h"

#include "clipboard/ClipboardHistoryStore.h"
#include "clipboard/GraphemeText.h"
#include "clipboard/Pasteboard.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix {
namespace {

auto sameId(const QUuid& id)
{
    // The id is captured by value because the predicate outlives this call.
    return [id](const auto& row) { return row.entry.id == id; };
}

} // namespace

ClipboardHistoryListModel::ClipboardHistoryListModel(ClipboardHistoryStore& store, Pasteboard& pasteboard,
                                                     QObject* parent)
    : QAbstractListModel(parent), m_store(store), m_pasteboard(pasteboard)
{
    connect(&m_store, &ClipboardHistoryStore::entriesChanged, this, &ClipboardHistoryListModel::follow);
    // Fills the rows from what the store already holds, since the signal reports later changes
    // only.
    follow();
}

int ClipboardHistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ClipboardHistoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[size_t(index.row())];
    switch (role) {
    case EntryIdRole:
        return row.entry.id.toString(QUuid::WithoutBraces);
    case TextRole:
        return row.entry.text;
    case PreviewRole:
        return row.preview;
    case TimeTextRole:
        // Formatted at each read from the system locale, not cached in the row.
        return timeText(row.entry.copiedAt, QLocale::system());
    case CharacterCountRole:
        return row.characterCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> ClipboardHistoryListModel::roleNames() const
{
    return {
        {EntryIdRole, "entryId"},
        {TextRole, "text"},
        {PreviewRole, "preview"},
        {TimeTextRole, "timeText"},
        {CharacterCountRole, "characterCount"},
    };
}

void ClipboardHistoryListModel::pick(int row)
{
    if (row >= 0 && row < rowCount())
        m_pasteboard.setString(m_rows[size_t(row)].entry.text);
}

void ClipboardHistoryListModel::remove(int row)
{
    if (row >= 0 && row < rowCount())
        m_store.remove(m_rows[size_t(row)].entry);
}

void ClipboardHistoryListModel::clear()
{
    m_store.clear();
}

QString ClipboardHistoryListModel::timeText(const QDateTime& copiedAt, const QLocale& locale)
{
    // The locale's short time without seconds, which some locales ("C") include.
    static const QRegularExpression seconds(QStringLiteral("[.:]?s+"));
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Takes the separator along with the seconds: "HH:mm:ss" becomes "HH:mm".
    format.remove(seconds);
    return locale.toString(copiedAt.toLocalTime().time(), format);
}

void ClipboardHistoryListModel::follow()
{
    const std::vector<ClipboardEntry>& entries = m_store.entries();
    // Taken before any edit, to be compared with the count at the end.
    const int before = rowCount();

    // Rows whose entry left the history go first, from the end so indexes hold.
    for (int i = rowCount() - 1; i >= 0; --i) {
        const QUuid id = m_rows[size_t(i)].entry.id;
        if (std::none_of(entries.begin(), entries.end(),
                         [&id](const ClipboardEntry& e) { return e.id == id; })) {
            // Qt requires the begin call before the data changes and the end call after it, here
            // and in the moves and inserts below.
            beginRemoveRows(QModelIndex(), i, i);
            m_rows.erase(m_rows.begin() + i);
            endRemoveRows();
        }
    }
    // Then the remaining rows are brought into the store's order and new ones inserted.
    for (size_t i = 0; i < entries.size(); ++i) {
        const ClipboardEntry& entry = entries[i];
        // Before step i, rows 0 to i-1 already match the store. A matching row is kept as it is,
        // cached preview and count included, so an entry's content must not change under the same
        // id.
        if (i < m_rows.size() && m_rows[i].entry.id == entry.id)
            continue;
        // Searching from i is enough, as the earlier rows are settled.
        const auto found = std::find_if(m_rows.begin() + qsizetype(i), m_rows.end(), sameId(entry.id));
        if (found != m_rows.end()) {
            const int from = int(found - m_rows.begin());
            // The source lies behind i, because row i itself didn't match, so this is a move
            // upwards and i can serve as the destination unadjusted. With rows A, B, C and store
            // order C, A, B, moving C from 2 to 0 settles the whole list.
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), int(i));
            // The row is moved out first, because erasing it invalidates the iterator.
            Row moved = std::move(*found);
            m_rows.erase(found);
            m_rows.insert(m_rows.begin() + qsizetype(i), std::move(moved));
            endMoveRows();
        } else {
            beginInsertRows(QModelIndex(), int(i), int(i));
            m_rows.insert(m_rows.begin() + qsizetype(i),
                          Row{entry, entry.preview(), int(GraphemeText::count(entry.text))});
            endInsertRows();
        }
    }
    // Compares net size, so one entry leaving while another arrives, or a pure reorder, emits
    // nothing here.
    if (rowCount() != before)
        emit countChanged();
}

} // namespace zelvix
