#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// How often the security module scans on its own. Stored as its Polish label.
enum class AutoScanFrequency {
    disabled,
    everyHour,
    every6Hours,
    every12Hours,
    daily,
    weekly,
};

namespace AutoScanFrequencies {

/// Every choice in the order the settings offer them.
QList<AutoScanFrequency> allCases();
/// The stored label, e.g. "Co godzinę".
QString rawValue(AutoScanFrequency frequency);
/// The choice whose label is exactly `text` (case and blanks count); nothing otherwise.
std::optional<AutoScanFrequency> fromRawValue(const QString& text);
/// Seconds between two scans; nothing for `disabled`.
std::optional<double> intervalSeconds(AutoScanFrequency frequency);

} // namespace AutoScanFrequencies

} // namespace zelvix
