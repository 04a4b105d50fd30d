#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace zelvix {

/// The layout check over a screenshot run: after each saved capture, every window on the screen
/// is looked at for cut texts and overlaps (`layout::inspectLayout`), and each fault is noted
/// once under the capture's file name. At the end the notes go to a file beside the captures.
class LayoutReport
{
public:
    static LayoutReport& shared();

    /// Looks at every visible window now; `capture` is the saved file's name ("live-dashboard-ru.png").
    void inspectWindows(const QString& capture);

    /// One line per fault, "<capture>: <fault>", in the order found.
    const QStringList& faults() const { return m_faults; }

    /// Writes the faults (or nothing) to `path` and says on the console how many there were.
    bool write(const QString& path) const;

    /// Items whose overlaps are deliberate (a count badge over its icon), by objectName or QML type.
    static QStringList intendedOverlaps();

private:
    QStringList m_faults;
    QSet<QString> m_seen;
};

} // namespace zelvix
