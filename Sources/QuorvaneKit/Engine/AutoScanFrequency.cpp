#include "AutoScanFrequency.h"

namespace zelvix::AutoScanFrequencies {

QList<AutoScanFrequency> allCases()
{
    return {AutoScanFrequency::disabled,     AutoScanFrequency::everyHour, AutoScanFrequency::every6Hours,
            AutoScanFrequency::every12Hours, AutoScanFrequency::daily,     AutoScanFrequency::weekly};
}

QString rawValue(AutoScanFrequency frequency)
{
    switch (frequency) {
    case AutoScanFrequency::disabled:
        return QStringLiteral("Wyłączony");
    case AutoScanFrequency::everyHour:
        return QStringLiteral("Co godzinę");
    case AutoScanFrequency::every6Hours:
        return QStringLiteral("Co 6 godzin");
    case AutoScanFrequency::every12Hours:
        return QStringLiteral("Co 12 godzin");
    case AutoScanFrequency::daily:
        return QStringLiteral("Raz dziennie");
    case AutoScanFrequency::weekly:
        return QStringLiteral("Raz w tygodniu");
    }
    return {};
}

std::optional<AutoScanFrequency> fromRawValue(const QString& text)
{
    for (const AutoScanFrequency frequency : allCases())
        if (rawValue(frequency) == text)
            return frequency;
    return std::nullopt;
}

std::optional<double> intervalSeconds(AutoScanFrequency frequency)
{
    switch (frequency) {
    case AutoScanFrequency::disabled:
        return std::nullopt;
    case AutoScanFrequency::everyHour:
        return 3600.0;
    case AutoScanFrequency::every6Hours:
        return 21600.0;
    case AutoScanFrequency::every12Hours:
        return 43200.0;
    case AutoScanFrequency::daily:
        return 86400.0;
    case AutoScanFrequency::weekly:
        return 604800.0;
    }
    return std::nullopt;
}

} // namespace zelvix::AutoScanFrequencies
