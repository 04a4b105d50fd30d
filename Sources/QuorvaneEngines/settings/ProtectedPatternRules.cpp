/*
 * Edits the user's list of protected patterns by returning new lists, leaving the caller's
 * untouched.
 */
#include "settings/ProtectedPatternRules.h"

#include "SpacesAndTabs.h"

namespace zelvix {

std::optional<QStringList> ProtectedPatternRules::adding(const QStringList& current, const QString& text,
                                                         const QStringList& builtIns)
{
    const QString pattern = platform::SpacesAndTabs::trimmed(text).toLower();
    // Compared after trimming and lower-casing, so " Foo " is refused when "foo" is listed. The
    // comparison is case-sensitive, so a built-in containing capitals would not match.
    if (pattern.isEmpty() || current.contains(pattern, Qt::CaseSensitive) ||
        builtIns.contains(pattern, Qt::CaseSensitive))
        return std::nullopt;
    QStringList result = current;
    result.append(pattern);
    return result;
}

QStringList ProtectedPatternRules::removing(const QStringList& current, const QString& entry)
{
    QStringList result;
    result.reserve(current.size());
    for (const QString& item : current)
        if (item != entry)
            result.append(item);
    return result;
}

} // namespace zelvix
