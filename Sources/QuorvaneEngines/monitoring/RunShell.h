#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Runs a tool with a time-out and returns its standard output decoded as UTF-8 — only
/// when it exited with status 0 and the output is valid UTF-8. A tool that cannot start,
/// fails, or is still running at the time-out (it is then terminated) gives nothing.
/// Standard error is not read. Blocking.
std::optional<QString> runShell(platform::ToolRunner& runner, const QString& executable,
                                const QStringList& arguments, double timeoutSeconds);

/// `bytes` as UTF-8 text; absent when they are not valid UTF-8.
std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes);

} // namespace zelvix
