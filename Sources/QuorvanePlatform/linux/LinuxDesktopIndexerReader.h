#pragma once

#include "DesktopIndexer.h"

#include <QByteArray>
#include <QStringList>

namespace zelvix::platform {

class ToolRunner;

/// Looks for `tracker3` and then `balooctl` in the folders of a search path (the process's
/// PATH on this system) and asks the first one found for its status, as the user.
class LinuxDesktopIndexerReader final : public DesktopIndexerReader
{
public:
    /// The runner must outlive the reader. An empty search path finds nothing.
    LinuxDesktopIndexerReader(QStringList searchPath, ToolRunner& runner);

    std::optional<DesktopIndexerStatus> read() override;

    /// The folders of a PATH value, in order, empty entries left out.
    static QStringList searchPathOf(const QByteArray& pathVariable);
    /// The state a status text says, for each indexer's own words.
    static DesktopIndexingState stateOf(DesktopIndexerKind kind, const QString& statusText, bool exitedCleanly);

private:
    QStringList m_searchPath;
    ToolRunner& m_runner;
};

} // namespace zelvix::platform
