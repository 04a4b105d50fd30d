#pragma once

#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace zelvix {

/// One text-pattern rule of the signature engine: it matches a file whose text holds at
/// least `minMatches` distinct entries of `stringPatterns` (plain, case-sensitive
/// substrings). A value.
struct HeuristicRule
{
    /// Reported as the result's matched rule ("YARA_MACOS_REVERSE_SHELL").
    QString id;
    /// Reported as the threat name.
    QString name;
    ThreatSeverity severity = ThreatSeverity::info;
    /// Byte patterns; empty in every built-in rule and never consulted.
    QByteArrayList patterns;
    QStringList stringPatterns;
    int minMatches = 1;
    /// The kit's explanation, reported as the result's details.
    GuardSentence description;
};

} // namespace zelvix
