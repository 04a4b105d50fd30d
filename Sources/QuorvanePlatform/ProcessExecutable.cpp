#include "ProcessExecutable.h"

#include "ProcessTable.h"

namespace zelvix::platform {

QString ProcessExecutable::fileName() const
{
    // What follows the last slash (all of a path without one); the table's callers ask this
    // of every process.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

ProcessExecutable ProcessExecutable::fromLinkText(const QString& text)
{
    if (text.endsWith(deletedMark))
        return {text.chopped(deletedMark.size()), true};
    return {text, false};
}

std::optional<ProcessExecutable> ProcessExecutable::of(ProcessTable& table, qint32 pid)
{
    const auto link = table.executablePath(pid);
    if (!link || link->isEmpty())
        return std::nullopt;
    return fromLinkText(*link);
}

} // namespace zelvix::platform
