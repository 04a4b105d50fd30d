#pragma once

// GNU du beside a measure of ours: the apparent bytes of some folders, as du counts them.

#include "linux/ProcessToolRunner.h"

#include <QByteArray>
#include <QStringList>

namespace zelvix::bench {

/// The grand total of `du -sbc` over `folders` (folders' own sizes included), as du prints it.
inline QByteArray duTotalBytes(const QStringList& folders)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/du");
    request.arguments = QStringList{QStringLiteral("-sbc")} + folders;
    request.timeout = std::chrono::milliseconds(0);
    const QList<QByteArray> lines = runner.run(request).standardOutput.trimmed().split('\n');
    return lines.last().split('\t').value(0);
}

} // namespace zelvix::bench
