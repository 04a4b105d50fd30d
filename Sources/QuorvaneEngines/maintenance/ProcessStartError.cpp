#include "maintenance/ProcessStartError.h"

#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix {

QString ProcessStartError::description() const
{
    // The tool by its name: a full path would say less and crowd the status line.
    const QString tool = QFileInfo(m_executable).fileName();
    if (m_timedOut && !tool.isEmpty())
        return t("processStartTimedOut"_key, tool);
    if (m_reason.isEmpty() || tool.isEmpty())
        return m_reason.isEmpty() ? t("processStartFailed"_key) : m_reason;
    return t("processStartFailedBecause"_key, tool, m_reason);
}

} // namespace zelvix
