#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zelvix {

namespace AutoScanFrequencies {
Q_NAMESPACE

/// How often the security module scans on its own. Stored as its Polish label; a meta-type
/// enumeration so that the settings screen hands a choice back as this type, not as its label.
enum class AutoScanFrequency {
    disabled,
    everyHour,
    every6Hours,
    every12Hours,
    daily,
    weekly,
};
Q_ENUM_NS(AutoScanFrequency)

/// Every choice in the order the settings offer them.
QList<AutoScanFrequency> allCases();
/// The stored label, e.g. "Co godzinę".
QString rawValue(AutoScanFrequency frequency);
/// The choice whose label is exactly `text` (case and blanks count); nothing otherwise.
std::optional<AutoScanFrequency> fromRawValue(const QString& text);
/// Seconds between two scans; nothing for `disabled`.
std::optional<double> intervalSeconds(AutoScanFrequency frequency);

} // namespace AutoScanFrequencies

using AutoScanFrequency = AutoScanFrequencies::AutoScanFrequency;

} // namespace zelvix
