#pragma once

#include "texts/AppLanguage.h"
#include "texts/LocalizedKey.h"

#include <QString>

#include <array>
#include <vector>

namespace zelvix::Localization {

/// One language's texts, indexed by the key's line in keys.txt; a null QString marks a key the
/// table lacks.
using Table = std::vector<QString>;

/// The built-in table of a language. The seven tables are built together on first
/// use (thread-safe) and never change afterwards.
const Table& table(AppLanguage language);

/// The text of `key` in `language`, falling back to English and then to the key's name (empty
/// for a key keys.txt lacks). Not formatted.
QString text(LocalizedKey key, AppLanguage language);

/// The lookup rule itself over any two tables: the own text, else the English one,
/// else the key's name.
QString resolve(LocalizedKey key, const Table& own, const Table& english);

/// The (key name, text) pairs of a language's table file as shipped, in file order,
/// including any line that does not name a key; for the table checker.
struct RawEntry
{
    QString key;
    QString text;
};
std::vector<RawEntry> rawEntries(AppLanguage language);

} // namespace zelvix::Localization
