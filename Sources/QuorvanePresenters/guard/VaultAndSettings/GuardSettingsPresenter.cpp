/*
 * Turns the raw values behind the Guard settings into texts, tints and symbols, steps the
 * quarantine age and tidies a chosen path. The functions share no state: each works from its
 * arguments, and wording is looked up by key through t(). Some build on others, so that one value
 * reads alike wherever it is shown: the grid takes its labels from frequencyTitle, and the entropy
 * row reuses entropyValueText. statusChipTint reads back the status texts that engineRows writes,
 * so the two must keep using the same keys.
 */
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

// Shared by the entropy value and its explanation, so both show the threshold rounded alike.
QString oneDecimal(double value)
{
    return platform::NumberFormat::fixed(value, 1);
}

} // namespace

QList<FrequencyChoice> frequencyGrid(AutoScanFrequency chosen)
{
    QList<FrequencyChoice> grid;
    // The grid follows allCases(), so a frequency added there appears by itself, but it also needs
    // its own case in frequencyTitle.
    for (AutoScanFrequency frequency : AutoScanFrequencies::allCases())
        grid.append({frequency, frequencyTitle(frequency), frequency == chosen});
    return grid;
}

QString frequencyTitle(AutoScanFrequency frequency)
{
    switch (frequency) {
    case AutoScanFrequency::disabled:
        return t("guardSettingsFrequencyDisabled"_key);
    case AutoScanFrequency::everyHour:
        return t("guardSettingsFrequencyEveryHour"_key);
    case AutoScanFrequency::every6Hours:
        return t("guardSettingsFrequencyEvery6Hours"_key);
    case AutoScanFrequency::every12Hours:
        return t("guardSettingsFrequencyEvery12Hours"_key);
    case AutoScanFrequency::daily:
        return t("guardSettingsFrequencyDaily"_key);
    // Weekly leaves the switch for the final return, which gives every path a result; a value
    // without a case would get the weekly title too.
    case AutoScanFrequency::weekly:
        break;
    }
    return t("guardSettingsFrequencyWeekly"_key);
}

std::optional<ScheduleLine> scheduleLine(const std::optional<QDateTime>& nextScanDate,
                                         AutoScanFrequency chosen, const QLocale& locale)
{
    // A known date wins over the chosen frequency, so the line shows it even when the choice is
    // disabled.
    if (nextScanDate) {
        return ScheduleLine{QStringLiteral("clock.badge.checkmark"), Tint::accent,
                            t("guardSettingsNextScan"_key,
                              platform::DateFormat::mediumDateShortTime(*nextScanDate, locale))};
    }
    if (chosen != AutoScanFrequency::disabled) {
        return ScheduleLine{QStringLiteral("clock"), Tint::secondary,
                            t("guardSettingsScheduleActive"_key)};
    }
    return std::nullopt;
}

QString entropyValueText(double threshold)
{
    return oneDecimal(threshold) + QStringLiteral(" / 8.0");
}

Tint entropyTint(double threshold)
{
    // Compares the unrounded threshold, and strictly: 7.5 keeps the accent, while 7.54 turns
    // orange although its text reads "7.5".
    return threshold > 7.5 ? Tint::orange : Tint::accent;
}

QString entropyExplanation(double threshold)
{
    return t("guardSettingsEntropyExplanation"_key, oneDecimal(threshold));
}

QString quarantineAgeText(qint64 days)
{
    // Only exactly 0 gives the sign; steppedQuarantineAge stops at 0, so stepping down far enough
    // ends here.
    return days == 0 ? QStringLiteral("∞") : t("guardSettingsQuarantineAge"_key, days);
}

qint64 steppedQuarantineAge(qint64 days, int direction)
{
    // Only the sign of the direction counts: -1 and -5 both take off 7 days, and 0 counts as up.
    const qint64 step = direction < 0 ? -kAgeStepDays : kAgeStepDays;
    // The limits cut the last step short: 3 days down gives -4, kept at 0, and 360 up gives 367,
    // kept at 365. From 365 the next step down is 358. The explicit type is needed because
    // std::clamp wants all three arguments alike and the literal 0 is an int.
    return std::clamp<qint64>(days + step, 0, kMaxAgeDays);
}

QString quarantineCountText(qsizetype count)
{
    // The count goes in with its one, few and many noun forms, and the resulting phrase is then
    // placed in the sentence, so all three noun keys need a text.
    return t("guardSettingsQuarantineCount"_key,
             platform::PolishPlural::counted(count, t("guardNounFileOne"_key),
                                             t("guardNounFileFew"_key),
                                             t("guardNounFileMany"_key)));
}

QList<EngineInfoRow> engineRows(double entropyThreshold, const std::optional<QString>& clamAVSocket,
                                bool clamAVAnswered)
{
    const QString active = t("guardEngineActive"_key);
    // The last row decides value and status separately: a socket that has not answered still shows
    // in the value but has the optional status. Without a socket the answer flag has no effect.
    return {
        {t("guardEngineSignatures"_key), QStringLiteral("Apple Security.framework + codesign"),
         t("guardEngineBuiltIn"_key)},
        {t("guardEngineHeuristics"_key), t("guardEngineHeuristicsDetail"_key), active},
        {t("guardEngineMachO"_key), QStringLiteral("UPX/MPRESS + RPATH Hijacking + W^X"), active},
        {t("guardEngineEntropy"_key),
         t("guardEngineThreshold"_key, entropyValueText(entropyThreshold)), active},
        {t("guardEngineClamAV"_key), clamAVSocket.value_or(t("guardEngineNoSocket"_key)),
         t(clamAVSocket && clamAVAnswered ? "guardEngineConnected"_key
                                          : "guardEngineOptional"_key)},
    };
}

// Matches displayed text, so the status must come from the same interface language that t() uses
// at the time of the call.
Tint statusChipTint(const QString& status)
{
    // The engine rows' own status texts: active (built-in ones say so in brackets) or connected.
    const bool green = status.contains(t("guardEngineActive"_key), Qt::CaseSensitive) ||
                       status.contains(t("guardEngineConnected"_key), Qt::CaseSensitive);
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
    // Stopping at one byte keeps the root "/" whole, while "/Volumes/Data//" becomes
    // "/Volumes/Data". An empty path passes through unchanged.
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return platform::NativePath(std::move(bytes));
}

QString hardeningScoreText(int score, const QString& grade, qsizetype unavailableCount)
{
    QString text = platform::NumberFormat::integer(score) + QStringLiteral("/100 • ") + grade;
    if (unavailableCount > 0)
        text += QStringLiteral(" • ") + t("notAvailableOnThisSystem"_key) + QStringLiteral(": ") +
                platform::NumberFormat::integer(unavailableCount);
    return text;
}

HardeningMark hardeningMark(bool isAvailable, bool isPassed, const QString& statusDescription)
{
    // Availability is tested first, so a check that could not run shows neither as passed nor as
    // failed, whatever isPassed says.
    if (!isAvailable)
        return {QStringLiteral("minus.circle.fill"), Tint::secondary,
                t("notAvailableOnThisSystem"_key)};
    if (isPassed)
        return {QStringLiteral("checkmark.shield.fill"), Tint::green, statusDescription};
    return {QStringLiteral("exclamationmark.triangle.fill"), Tint::orange, statusDescription};
}

Tint hardeningTint(int score)
{
    // Tested from the top with inclusive limits: 75 is green, 74 and 50 are orange, 49 is red.
    if (score >= 75)
        return Tint::green;
    if (score >= 50)
        return Tint::orange;
    return Tint::red;
}

} // namespace zelvix::GuardSettingsPresenter
