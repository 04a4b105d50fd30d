#pragma once

#include "OperationOutcome.h"
#include "ToolRunner.h"

#include <QString>

#include <optional>

namespace zelvix {

/// Runs one tool as a child process, its standard output and error on one pipe, no shell:
/// a launch failure answers its description; status 0 answers success; any other end
/// answers the output decoded as UTF-8, with no text at all when it is not valid UTF-8.
OperationOutcome runTool(platform::ToolRunner& runner, const QString& executable,
                         const QStringList& arguments);

/// The bytes as UTF-8, or empty when any byte sequence is not valid UTF-8.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

/// No time-out on the tools was asked for, but a tool hung for this long is ended, so a
/// stuck tool cannot hold a connection for ever.
inline constexpr std::chrono::minutes toolTimeLimit{10};

} // namespace zelvix
