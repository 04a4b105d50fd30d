/*
 * Feeds the guardian's walk up the process tree with steps kept per pid, so rows with common
 * ancestors cost one read of each.
 */
#include "monitoring/TerminalAncestry.h"

#include "ProcessTable.h"

namespace zelvix {

TerminalAncestry::TerminalAncestry(platform::ProcessTable& table) : m_table(table) {}

TerminalAncestry::TerminalAncestry() : TerminalAncestry(platform::ProcessTable::system()) {}

bool TerminalAncestry::isTerminalChild(qint32 parentPid)
{
    return SmartProcessGuardian::isTerminalChild(parentPid, [this](qint32 pid) {
        auto known = m_steps.constFind(pid);
        // The kept step is not checked again, even if the pid has since ended or been reused.
        if (known == m_steps.constEnd())
            known = m_steps.insert(pid, SmartProcessGuardian::ancestorStep(pid, m_table));
        return *known;
    });
}

} // namespace zelvix
