#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// The grammatical number a Polish noun takes after a count: "1 element", "2 elementy",
/// "5 elementów". Every screen that puts a count before a noun in Polish goes through
/// here, so the rule lives in one place. Thread-safe.
namespace PolishPlural {

enum class Form {
    one,  ///< exactly 1: nominative singular ("element")
    few,  ///< ending in 2–4 but not 12–14: nominative plural ("elementy")
    many, ///< everything else, 0 included: genitive plural ("elementów")
};

/// The form for `count`; a negative count takes the form of its magnitude.
Form formOf(std::int64_t count);

/// The one of the three nouns `count` needs.
const QString& noun(std::int64_t count, const QString& one, const QString& few, const QString& many);

/// The count in plain decimal, a space, then the noun it needs: "22 elementy".
QString counted(std::int64_t count, const QString& one, const QString& few, const QString& many);

} // namespace PolishPlural

} // namespace zelvix::platform
