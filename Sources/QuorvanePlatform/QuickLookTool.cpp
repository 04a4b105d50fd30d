#include "QuickLookTool.h"

#include "DetachedProcess.h"

namespace zelvix::platform {

bool QuickLookTool::preview(const QString& path) const
{
    return startDetached(m_toolPath, arguments(path));
}

} // namespace zelvix::platform
