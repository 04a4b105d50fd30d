#include "guard/VaultAndSettings/GuardSettingsPresenter.h"

#include "DateFormat.h"
#include "texts/LocalizedKey.h"
#include "NumberFormat.h"
#include "PolishPlural.h"
#include "texts/Text.h"

#include <algorithm>

namespace zelvix::GuardSettingsPresenter {
namespace {

constexpr qint64 kAgeStepDays = 7;
constexpr qint64 kMaxAgeDays = 365;

QString oneDecimal(double value)
{
    return platform::NumberFormat::fixed(value, 1);
}

} // namespace

QList<FrequencyChoice> frequencyGrid(AutoScanFrequency chosen)
{
    QList<FrequencyChoice> grid;
    for (AutoScanFrequency frequency : AutoScanFrequencies::allCases())
        grid.append({frequency, frequencyTitle(frequency), frequency == chosen});
    return grid;
}

QString frequencyTitle(AutoScanFrequency frequency)
{
    switch (frequency) {
    case AutoScanFrequency::disabled:
        return t(LocalizedKey::guardSettingsFrequencyDisabled);
    case AutoScanFrequency::everyHour:
        return t(LocalizedKey::guardSettingsFrequencyEveryHour);
    case AutoScanFrequency::every6Hours:
        return t(LocalizedKey::guardSettingsFrequencyEvery6Hours);
    case AutoScanFrequency::every12Hours:
        return t(LocalizedKey::guardSettingsFrequencyEvery12Hours);
    case AutoScanFrequency::daily:
        return t(LocalizedKey::guardSettingsFrequencyDaily);
    case AutoScanFrequency::weekly:
        break;
    }
    return t(LocalizedKey::guardSettingsFrequencyWeekly);
}

std::optional<ScheduleLine> scheduleLine(const std::optional<QDateTime>& nextScanDate,
                                         AutoScanFrequency chosen, const QLocale& locale)
{
    if (nextScanDate) {
        return ScheduleLine{QStringLiteral("clock.badge.checkmark"), Tint::accent,
                            t(LocalizedKey::guardSettingsNextScan,
                              platform::DateFormat::mediumDateShortTime(*nextScanDate, locale))};
    }
    if (chosen != AutoScanFrequency::disabled) {
        return ScheduleLine{QStringLiteral("clock"), Tint::secondary,
                            t(LocalizedKey::guardSettingsScheduleActive)};
    }
    return std::nullopt;
}

QString entropyValueText(double threshold)
{
    return oneDecimal(threshold) + QStringLiteral(" / 8.0");
}

Tint entropyTint(double threshold)
{
    return threshold > 7.5 ? Tint::orange : Tint::accent;
}

QString entropyExplanation(double threshold)
{
    return t(LocalizedKey::guardSettingsEntropyExplanation, oneDecimal(threshold));
}

QString quarantineAgeText(qint64 days)
{
    return days == 0 ? QStringLiteral("∞") : t(LocalizedKey::guardSettingsQuarantineAge, days);
}

qint64 steppedQuarantineAge(qint64 days, int direction)
{
    const qint64 step = direction < 0 ? -kAgeStepDays : kAgeStepDays;
    return std::clamp<qint64>(days + step, 0, kMaxAgeDays);
}

QString quarantineCountText(qsizetype count)
{
    return t(LocalizedKey::guardSettingsQuarantineCount,
             platform::PolishPlural::counted(count, t(LocalizedKey::guardNounFileOne),
                                             t(LocalizedKey::guardNounFileFew),
                                             t(LocalizedKey::guardNounFileMany)));
}

QList<EngineInfoRow> engineRows(double entropyThreshold, const std::optional<QString>& clamAVSocket,
                                bool clamAVAnswered)
{
    const QString active = t(LocalizedKey::guardEngineActive);
    return {
        {t(LocalizedKey::guardEngineSignatures), QStringLiteral("Apple Security.framework + codesign"),
         t(LocalizedKey::guardEngineBuiltIn)},
        {t(LocalizedKey::guardEngineHeuristics), t(LocalizedKey::guardEngineHeuristicsDetail), active},
        {t(LocalizedKey::guardEngineMachO), QStringLiteral("UPX/MPRESS + RPATH Hijacking + W^X"), active},
        {t(LocalizedKey::guardEngineEntropy),
         t(LocalizedKey::guardEngineThreshold, entropyValueText(entropyThreshold)), active},
        {t(LocalizedKey::guardEngineClamAV), clamAVSocket.value_or(t(LocalizedKey::guardEngineNoSocket)),
         t(clamAVSocket && clamAVAnswered ? LocalizedKey::guardEngineConnected
                                          : LocalizedKey::guardEngineOptional)},
    };
}

Tint statusChipTint(const QString& status)
{
    // The engine rows' own status texts: active (built-in ones say so in brackets) or connected.
    const bool green = status.contains(t(LocalizedKey::guardEngineActive), Qt::CaseSensitive) ||
                       status.contains(t(LocalizedKey::guardEngineConnected), Qt::CaseSensitive);
    return green ? Tint::green : Tint::secondary;
}

QString chosenPath(const QUrl& url)
{
    return chosenNativePath(url).displayText();
}

platform::NativePath chosenNativePath(const QUrl& url)
{
    // toLocalFile() would decode a name that is not UTF-8 to U+FFFD, the sibling's spelling.
    QByteArray bytes = platform::NativePath::fromLocalFileUrl(url).value_or(platform::NativePath()).bytes();
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return platform::NativePath(std::move(bytes));
}

QString hardeningScoreText(int score, const QString& grade, qsizetype unavailableCount)
{
    QString text = platform::NumberFormat::integer(score) + QStringLiteral("/100 • ") + grade;
    if (unavailableCount > 0)
        text += QStringLiteral(" • ") + t(LocalizedKey::notAvailableOnThisSystem) + QStringLiteral(": ") +
                platform::NumberFormat::integer(unavailableCount);
    return text;
}

HardeningMark hardeningMark(bool isAvailable, bool isPassed, const QString& statusDescription)
{
    if (!isAvailable)
        return {QStringLiteral("minus.circle.fill"), Tint::secondary,
                t(LocalizedKey::notAvailableOnThisSystem)};
    if (isPassed)
        return {QStringLiteral("checkmark.shield.fill"), Tint::green, statusDescription};
    return {QStringLiteral("exclamationmark.triangle.fill"), Tint::orange, statusDescription};
}

Tint hardeningTint(int score)
{
    if (score >= 75)
        return Tint::green;
    if (score >= 50)
        return Tint::orange;
    return Tint::red;
}

} // namespace zelvix::GuardSettingsPresenter
