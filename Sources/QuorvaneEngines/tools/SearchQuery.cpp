/*
 * Lower-cases a query the same way under any system locale.
 */
#include "tools/SearchQuery.h"

namespace zelvix::SearchQuery {

QString lowered(const QString& query)
{
    return query.toLower();
}

} // namespace zelvix::SearchQuery
