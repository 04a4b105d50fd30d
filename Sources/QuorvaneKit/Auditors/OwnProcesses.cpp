#include "OwnProcesses.h"

#include "ProcessExecutable.h"
#include "ProcessTable.h"

#include <unistd.h>

namespace zelvix {

OwnProcesses::OwnProcesses(platform::ProcessTable& table)
    : OwnProcesses([&] {
          const auto own = platform::ProcessExecutable::of(table, qint32(::getpid()));
          return own ? own->path : QString();
      }())
{
}

OwnProcesses::OwnProcesses(QString ownExecutable)
    : m_ownExecutable(std::move(ownExecutable)), m_ownPid(qint32(::getpid()))
{
    const qsizetype macOS = m_ownExecutable.lastIndexOf(QLatin1String("/Contents/MacOS/"));
    if (macOS > 0)
        m_bundleContents = m_ownExecutable.left(macOS + int(sizeof "/Contents/") - 1);
}

bool OwnProcesses::contains(qint32 pid, const QString& executablePath) const
{
    if (pid == m_ownPid)
        return true;
    if (executablePath.isEmpty())
        return false;
    if (executablePath == helperExecutable || executablePath == m_ownExecutable)
        return true;
    return !m_bundleContents.isEmpty() && executablePath.startsWith(m_bundleContents);
}

} // namespace zelvix
