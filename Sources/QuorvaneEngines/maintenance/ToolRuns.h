#pragma once

#include "maintenance/MaintenanceEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace zelvix {

/// The two shared ways the maintenance commands run a tool: from its absolute path (mapped
/// through the host paths), with an explicit argument list, never through a shell, output
/// always drained so a talkative tool never blocks. Blocking; any thread.
namespace ToolRuns {

/// For the tools the commands wait on without any limit.
inline constexpr std::chrono::milliseconds kNoTimeLimit = std::chrono::milliseconds(0);

/// Standard output and error joined in one pipe. A tool that cannot start throws
/// `ProcessStartError`; a non-zero exit throws `MaintenanceActionError` carrying the
/// output as UTF-8, or `fixedText` when the output is not valid UTF-8. Status 0 returns.
void strict(const MaintenanceEnvironment& env, const QString& tool, const QStringList& arguments,
            const QString& fixedText);

/// Output discarded, exit status ignored. Returns false when the tool could not start.
bool quiet(const MaintenanceEnvironment& env, const QString& tool, const QStringList& arguments,
           std::chrono::milliseconds timeout = std::chrono::seconds(60));

/// `bytes` decoded as UTF-8, or nothing when they are not valid UTF-8.
std::optional<QString> decodeUtf8(const QByteArray& bytes);

} // namespace ToolRuns

} // namespace zelvix
