/*
 * Passes an action's outcome to a dashboard object by property name, so its type need not be known
 * here.
 */
#include "settings/PropertyActionResults.h"

#include <QVariant>

namespace zelvix {

void PropertyActionResults::report(const QString& message, bool isError)
{
    if (!m_target)
        return;
    // `setProperty` returns false for an undeclared property; if the message fails, `||` skips the
    // error flag.
    if (!m_target->setProperty("lastActionMessage", message) ||
        !m_target->setProperty("lastActionWasError", isError))
        qWarning("The dashboard state took no action message");
}

std::shared_ptr<ActionResultSink> actionResultsFor(QObject* dashboard,
                                                   std::shared_ptr<ActionResultSink> fallback)
{
    return dashboard ? std::make_shared<PropertyActionResults>(dashboard) : std::move(fallback);
}

} // namespace zelvix
