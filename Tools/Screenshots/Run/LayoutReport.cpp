#include "LayoutReport.h"

#include "LayoutInspector.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>

namespace zelvix {

LayoutReport& LayoutReport::shared()
{
    static LayoutReport report;
    return report;
}

QStringList LayoutReport::intendedOverlaps()
{
    // Each entry is drawn over another item on purpose; say why beside it.
    return {};
}

void LayoutReport::inspectWindows(const QString& capture)
{
    const QStringList intended = intendedOverlaps();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible() || !quick->contentItem())
            continue;
        // Only the captured window was polished for its picture; another one may hold a sample's
        // new texts beside positions from before it. A grab polishes it, as drawing it would.
        quick->grabWindow();
        for (const layout::LayoutFault& fault : layout::inspectLayout(quick->contentItem(), intended)) {
            const QString line = capture + QStringLiteral(": ") + fault.describe();
            if (!m_seen.contains(line)) {
                m_seen.insert(line);
                m_faults << line;
            }
        }
    }
}

bool LayoutReport::write(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
        return false;
    }
    for (const QString& line : m_faults)
        file.write(line.toUtf8() + '\n');
    std::fprintf(stderr, "Layout check: %lld fault(s), listed in %s\n", static_cast<long long>(m_faults.size()),
                 qPrintable(path));
    return true;
}

} // namespace zelvix
