#pragma once

#include "AutoScanFrequency.h"
#include "NativePath.h"
#include "design/Tint.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <optional>

namespace zelvix {

/// One button of the automatic-scan frequency grid.
struct FrequencyChoice
{
    AutoScanFrequency frequency;
    /// The button's text in the interface language ("Every hour").
    QString label;
    bool isSelected = false;

    friend bool operator==(const FrequencyChoice&, const FrequencyChoice&) = default;
};

/// The line under the frequency grid.
struct ScheduleLine
{
    QString icon;
    /// The accent or secondary.
    Tint iconTint = Tint::secondary;
    QString text;

    friend bool operator==(const ScheduleLine&, const ScheduleLine&) = default;
};

/// One row of the detection engines card.
struct EngineInfoRow
{
    QString title;
    QString value;
    QString status;

    friend bool operator==(const EngineInfoRow&, const EngineInfoRow&) = default;
};

/// What the Guard settings screen shows, as its texts and tints (the accent, secondary, green,
/// orange or red). Pure functions; any thread.
namespace GuardSettingsPresenter {

/// Every frequency in declaration order, the chosen one marked.
QList<FrequencyChoice> frequencyGrid(AutoScanFrequency chosen);
/// The frequency's text in the interface language; in Polish its stored label.
QString frequencyTitle(AutoScanFrequency frequency);
/// The next scan's time when a timer runs; else, for a frequency other than off, the hint to
/// start the application again; else nothing.
std::optional<ScheduleLine> scheduleLine(const std::optional<QDateTime>& nextScanDate,
                                         AutoScanFrequency chosen, const QLocale& locale);

/// "7.2 / 8.0", a point whatever the locale.
QString entropyValueText(double threshold);
/// Orange above 7.5, else the accent.
Tint entropyTint(double threshold);
/// The sentence under the slider with the threshold in it.
QString entropyExplanation(double threshold);

/// The quarantine age: "∞" for 0, else the days and "d" ("7d").
QString quarantineAgeText(qint64 days);
/// The stepper's next value: 7 days up or down, kept within 0 and 365.
qint64 steppedQuarantineAge(qint64 days, int direction);
/// "W kwarantannie: 1 plików" (the word does not change with the number).
QString quarantineCountText(qsizetype count);

/// The five engine rows; the fourth shows `entropyThreshold`, the fifth the socket found,
/// "Połączono" only once the daemon behind it answered a ping (a socket file alone may be
/// left over from a daemon that has gone).
QList<EngineInfoRow> engineRows(double entropyThreshold, const std::optional<QString>& clamAVSocket,
                                bool clamAVAnswered);
/// Green when the status holds "Aktywn" or "Połączono" (letter case counts), else secondary.
Tint statusChipTint(const QString& status);

/// The file-system path of an item chosen in the open panel, without a trailing slash.
QString chosenPath(const QUrl& url);
/// The same path by its bytes, as the URL carries them (a name that is not UTF-8 included);
/// empty for a URL that names no local file.
platform::NativePath chosenNativePath(const QUrl& url);

/// "75/100 • B", then how many checks could not run here when some could not.
QString hardeningScoreText(int score, const QString& grade, qsizetype unavailableCount = 0);

/// How one hardening check shows: its symbol, tint and state text.
struct HardeningMark
{
    QString symbol;
    Tint tint = Tint::secondary;
    QString status;

    friend bool operator==(const HardeningMark&, const HardeningMark&) = default;
};
/// Passed: a green shield; failed: an orange triangle; not available here: a grey dash
/// and the not-available text in the interface language instead of the check's own.
HardeningMark hardeningMark(bool isAvailable, bool isPassed, const QString& statusDescription);
/// Green from 75, orange from 50, red below.
Tint hardeningTint(int score);

} // namespace GuardSettingsPresenter

} // namespace zelvix
