#pragma once

#include "CodeSignStatus.h"
#include "GuardSentence.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zelvix {

/// One running process as the process-tree audit judged it. Identified by `pid`; equality
/// covers every field.
struct ProcessTreeNode
{
    qint32 pid = 0;
    qint32 ppid = 0;
    QString name;
    QString executablePath;
    /// Always empty: the listing carries no arguments.
    QStringList arguments;
    /// The parent's name when the parent is in the same listing.
    std::optional<QString> parentName;
    CodeSignStatus codeSignStatus = CodeSignStatus::unsigned_;
    bool isSuspicious = false;
    /// The kit's sentences, in the order the checks found them.
    QList<GuardSentence> suspiciousReasons;
    double cpuUsage = 0;
    qint64 memoryMB = 0;
    /// The process table's start marker; with `pid` it names this process, so a kill asked
    /// for later never reaches a process that has taken the pid since. 0 when unknown.
    std::uint64_t startTime = 0;

    qint32 id() const { return pid; }

    friend bool operator==(const ProcessTreeNode&, const ProcessTreeNode&) = default;
};

} // namespace zelvix
