/*
 * Turns processor readings into the texts, colours and insight cards of the processor page. The
 * functions keep no state apart from the processor brand, which is cached on first use, so they
 * can be called in any order. Core cells build on the naming and colour rules here, and the cards
 * for uptime and temperature share one fallback for a missing reading. Thresholds are tested from
 * the highest down, so the most severe match wins.
 */
#include "CPUDetailPresenter.h"

#include "HostInformation.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <cmath>

namespace zelvix::CPUDetailPresenter {
namespace {

/// Fixed-point text with a full stop, whatever the user's locale.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Value and caption both say that the reading is unavailable, and the level stays Good so that a
// missing sensor does not look like a problem.
InsightCardContent unavailableCard(const QString& icon, LocalizedKey title)
{
    return {icon, t(title), t("unavailable"_key), t("unavailable"_key), InsightCardLevel::Good};
}

} // namespace

QString chipName(const std::optional<QString>& brand)
{
    // A missing brand and one of nothing but spaces both end up empty here and get the fallback
    // name.
    const QString trimmed = brand ? brand->trimmed() : QString();
    return trimmed.isEmpty() ? t("cpuFallbackName"_key) : trimmed;
}

QString hostChipName()
{
    // The brand does not change while the program runs.
    static const std::optional<QString> brand = platform::HostInformation::system().processorBrand();
    // Just the raw brand is cached; the fallback text is looked up on each call, so it can follow
    // a change of language.
    return chipName(brand);
}

QColor loadColor(double load)
{
    // The limits are exclusive: a load of exactly 0.9 is still amber, and 0.7 still has the
    // accent.
    if (load > 0.9)
        return Tints::color(Tint::detailCritical);
    if (load > 0.7)
        return Tints::color(Tint::detailWarning);
    return Tints::color(Tint::accent);
}

QString percentFigure(double fraction, const QLocale& locale)
{
    return locale.toString(100.0 * fraction, 'f', 1) + QStringLiteral(" %");
}

QList<double> chartSamples(const QList<double>& userHistory, const QList<double>& history)
{
    return userHistory.isEmpty() ? history : userHistory;
}

QString coresLabel(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" cores");
}

QString coreName(int index, int performanceCores, int efficiencyCores)
{
    // The index counts from 0 with the efficiency cores first. With 4 efficiency and 8 performance
    // cores, index 3 is "E4", index 4 is "P1" (4 + 1 - 4) and index 11 is "P8". If either count is
    // missing the kinds can't be told apart, and index 4 is "C5".
    if (performanceCores < 1 || efficiencyCores < 1)
        return QStringLiteral("C") + QString::number(index + 1);
    if (index < efficiencyCores)
        return QStringLiteral("E") + QString::number(index + 1);
    return QStringLiteral("P") + QString::number(index + 1 - efficiencyCores);
}

QColor coreColor(double load)
{
    // These limits lie below those of loadColor: 0.88 is red for a single core but amber for the
    // whole processor.
    if (load > 0.85)
        return Tints::color(Tint::detailCritical);
    if (load > 0.65)
        return Tints::color(Tint::detailWarning);
    return Tints::color(Tint::accent);
}

QList<CoreCell> coreCells(const CPUStats& cpu)
{
    QList<CoreCell> cells;
    for (int i = 0; i < cpu.coreLoads.size(); ++i) {
        const double x = cpu.coreLoads.at(i);
        const QString name = coreName(i, cpu.performanceCores, cpu.efficiencyCores);
        // The kind is read back from the name's first letter, so changing the "P" prefix in
        // coreName would also change which cells count as performance cores.
        cells.append({name, fixed(100.0 * x, 0) + QLatin1Char('%'), x, coreColor(x),
                      name.startsWith(QLatin1Char('P'))});
    }
    return cells;
}

InsightCardContent uptimeCard(const std::optional<double>& uptimeSeconds)
{
    const QString icon = QStringLiteral("clock");
    // A reading that is no finite count of seconds, or beyond 64 bits, is no uptime at all.
    if (!uptimeSeconds || !std::isfinite(*uptimeSeconds) || *uptimeSeconds >= 9223372036854775807.0 ||
        *uptimeSeconds <= -9223372036854775807.0)
        return unavailableCard(icon, "detailUptimeTitle"_key);
    // The check above must come first, since converting a double outside the 64-bit range is
    // undefined. The cast drops the fraction of a second.
    const auto s = std::int64_t(*uptimeSeconds);
    const std::int64_t minutes = s / 60;
    // 1440 minutes make a day, so this is the hours left after whole days: 100000 s gives 1666
    // minutes, 226 of them past the first day, hence 1 day and 3 hours.
    const std::int64_t hoursOfDay = (minutes % 1440) / 60;
    InsightCardContent card{icon, t("detailUptimeTitle"_key), {}, {}, InsightCardLevel::Good};
    if (s < 86400) {
        card.value = t("uptimeHours"_key, hoursOfDay, minutes % 60);
        card.caption = t("detailUptimeCaptionFresh"_key);
        return card;
    }
    card.value = t("uptimeDays"_key, s / 86400, hoursOfDay);
    // 950400 s is 11 full days; from there on the card suggests a restart.
    if (s >= 950400) {
        card.caption = t("uptimeRestartSuggestion"_key);
        card.level = InsightCardLevel::Warning;
    } else {
        card.caption = t("detailUptimeCaptionFresh"_key);
    }
    return card;
}

InsightCardContent temperatureCard(const std::optional<double>& celsius)
{
    const QString icon = QStringLiteral("thermometer.medium");
    if (!celsius || !std::isfinite(*celsius))
        return unavailableCard(icon, "detailTemperatureTitle"_key);
    InsightCardContent card{icon, t("detailTemperatureTitle"_key),
                            fixed(*celsius, 0) + QStringLiteral("°C"), t("cpuTempGoodCaption"_key),
                            InsightCardLevel::Good};
    // The level follows the unrounded reading: 89.6 is shown as "90°C" but is still a warning.
    if (*celsius >= 90) {
        card.caption = t("cpuTempCriticalCaption"_key);
        card.level = InsightCardLevel::Critical;
    } else if (*celsius >= 75) {
        card.caption = t("cpuTempWarningCaption"_key);
        card.level = InsightCardLevel::Warning;
    }
    return card;
}

InsightCardContent topologyCard(const CPUStats& cpu)
{
    // The same condition as in coreName, so the card names both kinds exactly when the cells are
    // labelled "E" and "P".
    const QString value = cpu.performanceCores >= 1 && cpu.efficiencyCores >= 1
                              ? t("cpuTopologyPAndE"_key, cpu.performanceCores, cpu.efficiencyCores)
                              : QString::number(cpu.coreCount) + QStringLiteral(" cores");
    return {QStringLiteral("square.grid.2x2"), t("cpuTopologyLabel"_key), value, cpu.brandString,
            InsightCardLevel::Good};
}

InsightCardContent loadAverageCard(const CPUStats& cpu)
{
    const LoadAverages& l = cpu.loadAverages;
    const QString value = fixed(l.one, 2) + QStringLiteral(" / ") + fixed(l.five, 2) + QStringLiteral(" / ") +
                          fixed(l.fifteen, 2);
    InsightCardContent card{QStringLiteral("speedometer"), t("cpuLoadAverageTitle"_key), value,
                            t("cpuLoadAverageCaption"_key, cpu.coreCount), InsightCardLevel::Good};
    // The one-minute average alone sets the level. With 8 cores, above 8 is critical and above 6
    // up to 8 is a warning, which keeps the normal caption.
    if (l.one > cpu.coreCount) {
        card.caption = t("cpuLoadAverageSaturated"_key, cpu.coreCount);
        card.level = InsightCardLevel::Critical;
    } else if (l.one > 0.75 * cpu.coreCount) {
        card.level = InsightCardLevel::Warning;
    }
    return card;
}

InsightCardContent processesThreadsCard(const CPUStats& cpu)
{
    return {QStringLiteral("gearshape.2"), t("cpuProcessesThreadsTitle"_key),
            t("cpuProcessesCount"_key, cpu.totalProcesses), t("cpuThreadsCount"_key, cpu.totalThreads),
            InsightCardLevel::Good};
}

} // namespace zelvix::CPUDetailPresenter
