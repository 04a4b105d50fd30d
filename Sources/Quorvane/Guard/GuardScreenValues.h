#pragma once

#include "BaselineDiffReport.h"
#include "GuardShieldStatus.h"
#include "RealTimeSecurityAlert.h"
#include "ScanProgress.h"
#include "ScanSession.h"
#include "SystemIntegrityReport.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace zelvix {

/// The Guard controller's values as QML holds them (`GuardQmlValues`: maps of the records'
/// coded field names, dates in ISO 8601; findings also carry `allowlistKey` and
/// `isQuarantinable`), read back into records for the screens' presenters; and the values the
/// controller writes for its own state, written the same way for stand-ins of the controller
/// (screenshots, tests). A value that does not read as its record counts as absent.
namespace GuardScreenValues {

/// A value as QML handed it to C++, with a script value turned into a plain variant.
QVariant plain(const QVariant& value);

std::optional<GuardFinding> finding(const QVariant& value);
std::optional<ScanSession> session(const QVariant& value);
/// Every shield off and nothing counted when the value does not read.
GuardShieldStatus shieldStatus(const QVariant& value);
/// The idle progress when the value does not read.
ScanProgress progress(const QVariant& value);
std::optional<RealTimeSecurityAlert> alert(const QVariant& value);
/// The alerts that read, in order.
QList<RealTimeSecurityAlert> alerts(const QVariant& value);
std::optional<BaselineDiffReport> diffReport(const QVariant& value);
/// The integrity report from its fields' names (each protection's `isEnabled`, the score
/// and the grade); absent when the value is no map.
std::optional<SystemIntegrityReport> integrityReport(const QVariant& value);
/// The saved snapshot's number of items; absent without a snapshot.
std::optional<qsizetype> baselineItemCount(const QVariant& value);
/// The length of a list value (0 for anything else).
qsizetype count(const QVariant& value);

QVariantMap sessionValue(const ScanSession& session);
QVariantMap shieldStatusValue(const GuardShieldStatus& status);
QVariantMap progressValue(const ScanProgress& progress);
QVariantMap diffReportValue(const BaselineDiffReport& report);

} // namespace GuardScreenValues

} // namespace zelvix
