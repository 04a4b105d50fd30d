#pragma once

#include "GuardFinding.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// What the auditors that make their own findings share.
namespace GuardMarkers {

/// The marker value of a text: a 64-bit hash, seeded at random once per run, written as a
/// signed decimal. The same text gives the same marker within one run, others in the next;
/// a marker stands where a finding is not about one file's content.
QString markerHash(const QString& text);

/// A finding with a fresh identifier and the current time; the caller fills the evidence.
GuardFinding newFinding(const QString& title, const QUrl& target, const std::optional<QUrl>& executable,
                        FindingCategory category, ThreatSeverity severity);

} // namespace GuardMarkers

} // namespace zelvix
