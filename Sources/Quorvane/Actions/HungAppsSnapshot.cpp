/*
 * Keeps the given rows and collects their ids once, in row order, at construction.
 */
#include "HungAppsSnapshot.h"

#include <QVariantMap>

namespace zelvix {

HungAppsSnapshot::HungAppsSnapshot(QVariantList rows, QObject* parent)
    : QObject(parent), m_rows(std::move(rows))
{
    for (const QVariant& row : std::as_const(m_rows))
        m_ids.append(row.toMap().value(QStringLiteral("id")));
}

} // namespace zelvix
