#pragma once

#include "monitoring/SmartProcessGuardian.h"

#include <QHash>

namespace zelvix {

/// Answers `SmartProcessGuardian::isTerminalChild` for the rows of one list, reading each
/// ancestor's executable and parent once: the rows share most of their ancestors (the
/// session's service manager, a build tool under a terminal's shell). It keeps what it
/// read, so it lives for one pass over a list and is then dropped. Not thread-safe.
class TerminalAncestry
{
public:
    explicit TerminalAncestry(platform::ProcessTable& table);
    /// Over this machine's process table.
    TerminalAncestry();

    bool isTerminalChild(qint32 parentPid);

private:
    platform::ProcessTable& m_table;
    QHash<qint32, SmartProcessGuardian::AncestorStep> m_steps;
};

} // namespace zelvix
