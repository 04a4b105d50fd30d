/*
 * Classifies and lower-cases search text without changing its spaces; an empty text counts as
 * blank, having no other character.
 */
#include "SearchQuery.h"

namespace zelvix::SearchQuery {

bool isBlank(const QString& query)
{
    for (const QChar c : query) {
        if (c != QLatin1Char('\t') && c.category() != QChar::Separator_Space)
            return false;
    }
    return true;
}

QString lowered(const QString& query)
{
    return query.toLower();
}

} // namespace zelvix::SearchQuery
