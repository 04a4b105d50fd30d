#include "maintenance/ProcessStartError.h"

#include "texts/Text.h"

#include <QFileInfo>

namespace zelvix {

QString ProcessStartError::description() const
{
    // The tool by its name: a full path would say less and crowd the status line.
    const QString tool = QFileInfo(m_executable).fileName();
    if (m_timedOut && !tool.isEmpty())
        return t(LocalizedKey::processStartTimedOut, tool);
    if (m_reason.isEmpty() || tool.isEmpty())
        return m_reason.isEmpty() ? t(LocalizedKey::processStartFailed) : m_reason;
    return t(LocalizedKey::processStartFailedBecause, tool, m_reason);
}

} // namespace zelvix
