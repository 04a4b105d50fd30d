#pragma once

#include "clipboard/ClipboardEntry.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The clipboard history: the last 50 copied texts, newest first, kept in a private
/// file that survives restarts ("Zelvix/clipboard-history.json" in the data folder).
/// It never reads the clipboard itself; the monitor hands it every copy. Main thread
/// only; the file is read once at creation and rewritten whole after every change,
/// atomically and readable by the user alone.
class ClipboardHistoryStore : public QObject
{
    Q_OBJECT
    /// Number of entries.
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    static constexpr int kMaximumEntries = 50;
    /// Longest text recorded, in user-perceived characters.
    static constexpr qsizetype kMaximumCharacters = 100000;

    using Clock = std::function<QDateTime()>;

    /// The process-wide store over the default file, created on first use.
    static ClipboardHistoryStore& shared();

    /// "Zelvix/clipboard-history.json" under $XDG_DATA_HOME (default ~/.local/share);
    /// absent when the data folder cannot be determined.
    static std::optional<QString> defaultPersistencePath();

    /// A store over `persistencePath` (absent: memory only). Creates the file's folder,
    /// then reads the file once. `clock` gives the time of each recorded copy.
    explicit ClipboardHistoryStore(std::optional<QString> persistencePath, Clock clock = {},
                                   QObject* parent = nullptr);

    /// Newest first.
    const std::vector<ClipboardEntry>& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    const std::optional<QString>& persistencePath() const { return m_persistencePath; }

    /// Puts a copied text at the front of the history, or ignores it when it is blank,
    /// longer than 100,000 characters or the same as the newest entry.
    void record(const QString& text);
    /// Removes every entry with the id of `entry` and writes the file.
    void remove(const ClipboardEntry& entry);
    /// Empties the history and writes the file.
    void clear();

    /// Texts are equal when they are canonically equivalent (precomposed and
    /// decomposed spellings of the same text count as one).
    static bool textsEqual(const QString& a, const QString& b);

signals:
    void entriesChanged();

private:
    void load();
    void save() const;

    std::optional<QString> m_persistencePath;
    Clock m_clock;
    std::vector<ClipboardEntry> m_entries;
};

} // namespace zelvix
