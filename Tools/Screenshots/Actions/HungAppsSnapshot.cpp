#include "HungAppsSnapshot.h"

#include <QVariantMap>

namespace zelvix {

HungAppsSnapshot::HungAppsSnapshot(QVariantList rows, QObject* parent)
    : HungAppsSnapshot(QVariantList(), std::move(rows), parent)
{
}

HungAppsSnapshot::HungAppsSnapshot(const QVariantList& processes, QVariantList rows, QObject* parent)
    : DashboardViewModel(StandIn{}, parent), m_rows(std::move(rows))
{
    for (const QVariant& row : std::as_const(m_rows))
        m_ids.append(row.toMap().value(QStringLiteral("id")));
    // The dashboard may list a stopped process as paused: the hung row stands in for it.
    for (const QVariant& process : processes) {
        if (!m_ids.contains(process.toMap().value(QStringLiteral("id"))))
            m_processes.append(process);
    }
    m_processes += m_rows;
}

} // namespace zelvix
