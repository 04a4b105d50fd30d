#pragma once

#include <QString>

namespace zelvix::SearchQuery {

// A query is blank by `platform::SpacesAndTabs::isBlank`: only spaces and tabs, a line
// break is text.

/// The query lower-cased by the Unicode rules and not trimmed: spaces typed at either end
/// stay part of what is searched for.
QString lowered(const QString& query);

} // namespace zelvix::SearchQuery
