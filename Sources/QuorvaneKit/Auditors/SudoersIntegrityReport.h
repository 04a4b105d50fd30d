#pragma once

#include "CodeSigningReport.h"
#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace zelvix {

/// One problem of a sudo rule file: its owner, its mode or one rule line.
struct SudoersThreatItem
{
    QUuid id;
    /// The file's path; for a rule line the path, ":" and the line's number from 1.
    QString filePath;
    /// One of the kit's three short names of the problem.
    GuardSentence issueType;
    ThreatSeverity severity = ThreatSeverity::info;
    GuardSentence details;
};

/// One entry of the privileged helper tools folder with its verdict.
struct PrivilegedHelperItem
{
    /// The entry's name, as `name`.
    QString id;
    QString name;
    QUrl url;
    CodeSigningReport codeSigning;
    bool isSuspicious = false;
    ThreatSeverity severity = ThreatSeverity::info;
    /// The kit's sentences, in the order the checks found them.
    QList<GuardSentence> reasons;
};

/// What one audit of the sudo rules and privileged helpers found.
struct SudoersIntegrityReport
{
    /// In the order found.
    QList<SudoersThreatItem> sudoersThreats;
    /// One per folder entry, suspicious or not, in listing order.
    QList<PrivilegedHelperItem> privilegedHelpers;

    bool isCompliant() const
    {
        return sudoersThreats.isEmpty() &&
               std::none_of(privilegedHelpers.cbegin(), privilegedHelpers.cend(),
                            [](const PrivilegedHelperItem& helper) { return helper.isSuspicious; });
    }
};

} // namespace zelvix
