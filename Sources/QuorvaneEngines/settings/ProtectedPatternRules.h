#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The rules of the user's own protected process-name patterns, as the process protection
/// panel applies them. Pure functions; any thread.
class ProtectedPatternRules
{
public:
    /// The list after adding `text`: trimmed of spaces and tabs (`platform::SpacesAndTabs`),
    /// lower-cased by the Unicode rules, appended at
    /// the end. Nothing (the text is refused) when the result is empty, already in `current`
    /// or equal to one of `builtIns`; equality is exact.
    static std::optional<QStringList> adding(const QStringList& current, const QString& text,
                                             const QStringList& builtIns);
    /// The list without any entry equal to `entry`, the others in their order.
    static QStringList removing(const QStringList& current, const QString& entry);
};

} // namespace zelvix
