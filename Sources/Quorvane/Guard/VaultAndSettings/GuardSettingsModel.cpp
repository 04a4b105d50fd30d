/*
 * Holds a settings screen's copy of the preferences and keeps it, the stored values and the drawn
 * rows in step. A setter updates the copy, stores the value, then signals, so that whoever reads
 * on the signal finds both already changed. Values that change without the user, the next scan
 * date and the ClamAV state, are polled by a timer and signalled only when they differ. The
 * frequency and engine lists are rebuilt from the copies, so a copy must be set before its list is
 * updated.
 */
#include "GuardSettingsModel.h"

#include "AutoScanScheduler.h"
#include "GuardEngine.h"
#include "GuardPreferences.h"
#include "guard/VaultAndSettings/GuardSettingsPresenter.h"
#include "SignatureEngine.h"
#include "texts/Text.h"
#include "TintColor.h"

#include <cmath>

namespace zelvix {
namespace {

// Two readings of the next scan date no further apart than this count as the same date.
constexpr qint64 kSameMomentMilliseconds = 2000;

} // namespace

// The daemon's answer is passed as a function, not a value, so each refresh asks the shared engine
// for its current status.
GuardSettingsModel::GuardSettingsModel(QObject* parent)
    : GuardSettingsModel(
          GuardPreferences::shared(), AutoScanScheduler::shared(), SignatureEngine::shared(),
          [] { return GuardEngine::shared().shieldStatus().isClamAVSocketConnected; }, parent)
{
}

// Members are initialised in the order the class declares them, which matters at the end: the
// answer source is moved into its member before that member is called for the first answer. An
// empty function is tested before the call and reads as not answered.
GuardSettingsModel::GuardSettingsModel(GuardPreferences& preferences, AutoScanScheduler& scheduler,
                                       const SignatureEngine& signatures, ClamAVAnswered clamAVAnswered,
                                       QObject* parent)
    : QObject(parent), m_preferences(preferences), m_scheduler(scheduler), m_signatures(signatures),
      m_autoScanFrequency(preferences.autoScanFrequency()),
      m_entropyThreshold(preferences.entropyThreshold()), m_scanOnStartup(preferences.scanOnStartup()),
      m_notifyOnThreat(preferences.notifyOnThreat()), m_notifyOnBaseline(preferences.notifyOnBaseline()),
      m_ignoreLowSeverity(preferences.ignoreLowSeverity()),
      m_maxQuarantineAgeDays(preferences.maxQuarantineAgeDays()),
      m_allowlist(new GuardAllowlistModel(preferences, this)), m_nextScanDate(scheduler.nextScanDate()),
      m_clamAVAnswerSource(std::move(clamAVAnswered)), m_clamAVSocket(signatures.checkClamAVSocketAvailability()),
      m_clamAVAnswered(m_clamAVAnswerSource && m_clamAVAnswerSource())
{
    // The scheduler tells no one when its timer fires and moves on; the socket may appear
    // or go at any time, and the daemon's answer changes with the Guard's switch. All are
    // cheap to look at: the answer is the one the engine's last ping left.
    m_liveRefresh.setInterval(kLiveRefreshMilliseconds);
    // The timer is a member, so polling ends with the model.
    connect(&m_liveRefresh, &QTimer::timeout, this, &GuardSettingsModel::refreshLiveValues);
    m_liveRefresh.start();
    updateFrequencyChoices();
    updateEngineRows();
}

QString GuardSettingsModel::autoScanFrequencyLabel() const
{
    return AutoScanFrequencies::rawValue(m_autoScanFrequency);
}

void GuardSettingsModel::updateFrequencyChoices()
{
    std::vector<GuardFrequencyChoiceItem> choices;
    for (const FrequencyChoice& choice : GuardSettingsPresenter::frequencyGrid(m_autoScanFrequency))
        choices.push_back({AutoScanFrequencies::rawValue(choice.frequency), choice.label, choice.frequency,
                           choice.isSelected});
    m_frequencyChoices.setRows(choices);
}

GuardScheduleLineItem GuardSettingsModel::scheduleLine() const
{
    const auto line = GuardSettingsPresenter::scheduleLine(m_nextScanDate, m_autoScanFrequency, QLocale());
    // Without a line to show, the default item is returned, whose `shown` is false.
    if (!line)
        return {};
    return {true, line->icon, line->iconTint, line->text};
}

void GuardSettingsModel::chooseFrequency(AutoScanFrequency frequency)
{
    if (!AutoScanFrequencies::allCases().contains(frequency))
        return;
    m_autoScanFrequency = frequency;
    m_preferences.setAutoScanFrequency(frequency);
    // start() is given no frequency, so the new one is stored beforehand. The date is read after
    // the restart, otherwise the line would still show the earlier timer's date.
    m_scheduler.start();
    m_nextScanDate = m_scheduler.nextScanDate();
    updateFrequencyChoices();
    emit scheduleChanged();
}

void GuardSettingsModel::setEntropyThreshold(double threshold)
{
    // Rounds to one decimal before comparing: 7.26 becomes 72.6, then 73, then 7.3. If 7.3 is
    // already held, small slider movements around it neither store nor signal anything.
    const double tenths = std::round(threshold * 10.0) / 10.0;
    if (tenths == m_entropyThreshold)
        return;
    m_entropyThreshold = tenths;
    m_preferences.setEntropyThreshold(tenths);
    emit entropyChanged();
    // The engine rows are built from the threshold too, so they are refreshed along with it.
    updateEngineRows();
}

QString GuardSettingsModel::entropyValueText() const
{
    return GuardSettingsPresenter::entropyValueText(m_entropyThreshold);
}

Tint GuardSettingsModel::entropyTint() const
{
    return GuardSettingsPresenter::entropyTint(m_entropyThreshold);
}

QColor GuardSettingsModel::entropyColor() const
{
    return Tints::color(entropyTint());
}

QString GuardSettingsModel::entropyExplanation() const
{
    return GuardSettingsPresenter::entropyExplanation(m_entropyThreshold);
}

// Shared by the four switches: `state` is the member to change and `store` the matching preference
// setter, so the two must be passed as a pair. It stores and signals even when the value is
// unchanged, and the one signal covers all four.
void GuardSettingsModel::writeSwitch(bool& state, bool on, void (GuardPreferences::*store)(bool))
{
    state = on;
    (m_preferences.*store)(on);
    emit switchesChanged();
}

void GuardSettingsModel::setScanOnStartup(bool on)
{
    writeSwitch(m_scanOnStartup, on, &GuardPreferences::setScanOnStartup);
}

void GuardSettingsModel::setNotifyOnThreat(bool on)
{
    writeSwitch(m_notifyOnThreat, on, &GuardPreferences::setNotifyOnThreat);
}

void GuardSettingsModel::setNotifyOnBaseline(bool on)
{
    writeSwitch(m_notifyOnBaseline, on, &GuardPreferences::setNotifyOnBaseline);
}

void GuardSettingsModel::setIgnoreLowSeverity(bool on)
{
    writeSwitch(m_ignoreLowSeverity, on, &GuardPreferences::setIgnoreLowSeverity);
}

QString GuardSettingsModel::quarantineAgeText() const
{
    return GuardSettingsPresenter::quarantineAgeText(m_maxQuarantineAgeDays);
}

bool GuardSettingsModel::canShortenQuarantineAge() const
{
    // Tries the step without taking it. A step that leaves the age as it was means the limit is
    // reached, so the limits stay in the presenter and the button agrees with stepQuarantineAge().
    return GuardSettingsPresenter::steppedQuarantineAge(m_maxQuarantineAgeDays, -1) != m_maxQuarantineAgeDays;
}

bool GuardSettingsModel::canLengthenQuarantineAge() const
{
    return GuardSettingsPresenter::steppedQuarantineAge(m_maxQuarantineAgeDays, 1) != m_maxQuarantineAgeDays;
}

void GuardSettingsModel::stepQuarantineAge(int direction)
{
    const qint64 next = GuardSettingsPresenter::steppedQuarantineAge(m_maxQuarantineAgeDays, direction);
    // At a limit the step returns the same age, and nothing is stored or signalled.
    if (next == m_maxQuarantineAgeDays)
        return;
    m_maxQuarantineAgeDays = next;
    m_preferences.setMaxQuarantineAgeDays(next);
    emit quarantineAgeChanged();
}

void GuardSettingsModel::updateEngineRows()
{
    std::vector<GuardEngineRowItem> rows;
    // The title is given twice, as the row's id and as its text, so titles have to differ from one
    // another. The chip's tint is worked out from the status text.
    for (const EngineInfoRow& row : GuardSettingsPresenter::engineRows(m_entropyThreshold, m_clamAVSocket, m_clamAVAnswered))
        rows.push_back({row.title, row.title, row.value, row.status, GuardSettingsPresenter::statusChipTint(row.status)});
    m_engineRows.setRows(rows);
    emit engineRowsChanged();
}

void GuardSettingsModel::refreshLiveValues()
{
    // The next date is worked out from the time left, so two reads differ by the moment
    // they were taken; only a real move of the timer counts.
    const std::optional<QDateTime> next = m_scheduler.nextScanDate();
    // A date appearing or vanishing counts as a move. The dates are compared only when both exist,
    // since the first test already settles the case of just one. A reading 40 ms off is ignored,
    // while one five minutes off, 300000 ms, is taken.
    const bool moved = next.has_value() != m_nextScanDate.has_value() ||
                       (next && std::abs(next->msecsTo(*m_nextScanDate)) > kSameMomentMilliseconds);
    if (moved) {
        // The held date is replaced only on a real move, so small differences are measured from
        // the date last shown and can't add up unnoticed.
        m_nextScanDate = next;
        emit scheduleChanged();
    }
    const std::optional<QString> socket = m_signatures.checkClamAVSocketAvailability();
    const bool answered = m_clamAVAnswerSource && m_clamAVAnswerSource();
    // Either value changing rebuilds the rows; both copies are set first because
    // updateEngineRows() reads them.
    if (socket != m_clamAVSocket || answered != m_clamAVAnswered) {
        m_clamAVSocket = socket;
        m_clamAVAnswered = answered;
        updateEngineRows();
    }
}

} // namespace zelvix
