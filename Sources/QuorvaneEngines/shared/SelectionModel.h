#pragma once

#include <QSet>
#include <QString>

#include <vector>

namespace zelvix {

/// The rows a user has ticked on a screen, by their ids: ticks one, all shown or none, and
/// counts them. It holds ids only; which rows exist and which are shown stays with the screen,
/// which passes the shown ids where they matter. Main thread.
class SelectionModel
{
public:
    bool contains(const QString& id) const { return m_ids.contains(id); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    qsizetype count() const { return m_ids.size(); }
    /// How many of `ids` are selected.
    qsizetype countAmong(const std::vector<QString>& ids) const;
    /// Whether there are `ids` and every one of them is selected.
    bool allSelected(const std::vector<QString>& ids) const;
    const QSet<QString>& ids() const { return m_ids; }

    /// Ticks `id`, or unticks it when it was ticked.
    void toggle(const QString& id);
    void select(const QString& id) { m_ids.insert(id); }
    void select(const QSet<QString>& ids) { m_ids.unite(ids); }
    void select(const std::vector<QString>& ids);
    void deselect(const QSet<QString>& ids) { m_ids.subtract(ids); }
    void deselect(const std::vector<QString>& ids);
    /// Unticks every one of `ids` when all are ticked, else ticks them all (the shown rows'
    /// "Select all" / "Deselect all").
    void toggleAll(const std::vector<QString>& ids);
    void clear() { m_ids.clear(); }
    /// Forgets the ticks of rows no longer listed.
    void keepOnly(const std::vector<QString>& listed);

private:
    QSet<QString> m_ids;
};

} // namespace zelvix
