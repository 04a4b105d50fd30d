#pragma once

#include "ListeningSocketReader.h"

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Listening sockets from the socket lister, "/usr/sbin/lsof".
/// All listeners: "-nP" "-iTCP" "-sTCP:LISTEN" with a 1.5 s time-out, parsed column-wise
/// (command, pid, protocol in the fifth column, socket name in the ninth).
/// One process: "-a" "-p" <pid> "-iTCP" "-sTCP:LISTEN" "-n" "-P". The "-a" makes lsof AND
/// its selections; without it lsof ORs them and lists every listener of the machine,
/// so any process would count as listening while anything else listens.
class LsofListeningSocketReader final : public platform::ListeningSocketReader
{
public:
    explicit LsofListeningSocketReader(platform::ToolRunner& runner);

    std::optional<std::vector<platform::ListeningSocket>> listeningSockets() override;
    std::optional<bool> isListening(qint32 pid) override;

    /// The rows of the all-listeners output (header skipped; malformed lines dropped).
    static std::vector<platform::ListeningSocket> parseListeners(const QString& output);
    static QStringList processQueryArguments(qint32 pid);

private:
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
