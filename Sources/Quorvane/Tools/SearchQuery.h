#pragma once

#include <QString>

namespace zelvix::SearchQuery {

/// Whether nothing but spaces of any kind (Unicode space separators) and tabs is left
/// once both ends are trimmed; line breaks count as text.
bool isBlank(const QString& query);
/// The query lower-cased by the Unicode rules and not trimmed: spaces typed at either end
/// stay part of what is searched for.
QString lowered(const QString& query);

} // namespace zelvix::SearchQuery
