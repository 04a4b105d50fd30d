#pragma once

#include "AutoScanFrequency.h"
#include "GuardAllowlistModel.h"
#include "GuardEngineRowItem.h"
#include "GuardFrequencyChoiceItem.h"
#include "GuardScheduleLineItem.h"
#include "RecordListModel.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zelvix {

class AutoScanScheduler;
class GuardPreferences;
class SignatureEngine;

/// The state of one Guard settings screen: a copy of the Guard preferences taken when the
/// screen is made, written straight through to them on every change (there is no save
/// step), and the two values read live, the next automatic scan and the ClamAV socket.
/// Texts and tints come from `GuardSettingsPresenter`. Main thread.
class GuardSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by GuardScreenPresenters")
    /// The chosen frequency.
    Q_PROPERTY(zelvix::AutoScanFrequencies::AutoScanFrequency autoScanFrequency READ autoScanFrequency NOTIFY
                   scheduleChanged)
    /// `GuardFrequencyChoiceItem` rows, in declaration order; a choice changes two rows in place.
    Q_PROPERTY(zelvix::RecordListModel* frequencyChoices READ frequencyChoiceList CONSTANT)
    Q_PROPERTY(zelvix::GuardScheduleLineItem scheduleLine READ scheduleLine NOTIFY scheduleChanged)

    Q_PROPERTY(double entropyThreshold READ entropyThreshold WRITE setEntropyThreshold NOTIFY entropyChanged)
    Q_PROPERTY(QString entropyValueText READ entropyValueText NOTIFY entropyChanged)
    Q_PROPERTY(QColor entropyColor READ entropyColor NOTIFY entropyChanged)
    Q_PROPERTY(QString entropyExplanation READ entropyExplanation NOTIFY entropyChanged)

    Q_PROPERTY(bool scanOnStartup READ scanOnStartup WRITE setScanOnStartup NOTIFY switchesChanged)
    Q_PROPERTY(bool notifyOnThreat READ notifyOnThreat WRITE setNotifyOnThreat NOTIFY switchesChanged)
    Q_PROPERTY(bool notifyOnBaseline READ notifyOnBaseline WRITE setNotifyOnBaseline NOTIFY switchesChanged)
    Q_PROPERTY(
        bool ignoreLowSeverity READ ignoreLowSeverity WRITE setIgnoreLowSeverity NOTIFY switchesChanged)

    Q_PROPERTY(qint64 maxQuarantineAgeDays READ maxQuarantineAgeDays NOTIFY quarantineAgeChanged)
    Q_PROPERTY(QString quarantineAgeText READ quarantineAgeText NOTIFY quarantineAgeChanged)
    Q_PROPERTY(bool canShortenQuarantineAge READ canShortenQuarantineAge NOTIFY quarantineAgeChanged)
    Q_PROPERTY(bool canLengthenQuarantineAge READ canLengthenQuarantineAge NOTIFY quarantineAgeChanged)

    /// The allowlist's paths, its field and operations.
    Q_PROPERTY(zelvix::GuardAllowlistModel* allowlist READ allowlist CONSTANT)

    /// `GuardEngineRowItem` rows for the five detection engines, changed in place as the slider
    /// moves or the ClamAV socket comes and goes.
    Q_PROPERTY(zelvix::RecordListModel* engineRows READ engineRowList CONSTANT)

public:
    /// How often the live values are looked at again while the screen is up.
    static constexpr int kLiveRefreshMilliseconds = 10000;

    /// Whether the ClamAV daemon answered the Guard's ping; none reads as not answered.
    using ClamAVAnswered = std::function<bool()>;

    /// A screen over the shared preferences, scheduler and signature engine, the daemon's
    /// answer as the shared Guard engine holds it.
    explicit GuardSettingsModel(QObject* parent = nullptr);
    GuardSettingsModel(GuardPreferences& preferences, AutoScanScheduler& scheduler,
                       const SignatureEngine& signatures, ClamAVAnswered clamAVAnswered = {},
                       QObject* parent = nullptr);

    AutoScanFrequency autoScanFrequency() const { return m_autoScanFrequency; }
    /// The chosen frequency's stored label.
    QString autoScanFrequencyLabel() const;
    const RecordList<GuardFrequencyChoiceItem>& frequencyChoices() const { return m_frequencyChoices; }
    RecordListModel* frequencyChoiceList() { return &m_frequencyChoices; }
    GuardScheduleLineItem scheduleLine() const;
    /// Stores the frequency and starts the scheduler again, also for the one already chosen;
    /// a number that is no frequency (QML hands the enumeration over as one) does nothing.
    Q_INVOKABLE void chooseFrequency(zelvix::AutoScanFrequencies::AutoScanFrequency frequency);

    double entropyThreshold() const { return m_entropyThreshold; }
    /// Kept to the slider's tenths.
    void setEntropyThreshold(double threshold);
    QString entropyValueText() const;
    Tint entropyTint() const;
    QColor entropyColor() const;
    QString entropyExplanation() const;

    bool scanOnStartup() const { return m_scanOnStartup; }
    void setScanOnStartup(bool on);
    bool notifyOnThreat() const { return m_notifyOnThreat; }
    void setNotifyOnThreat(bool on);
    bool notifyOnBaseline() const { return m_notifyOnBaseline; }
    void setNotifyOnBaseline(bool on);
    bool ignoreLowSeverity() const { return m_ignoreLowSeverity; }
    void setIgnoreLowSeverity(bool on);

    qint64 maxQuarantineAgeDays() const { return m_maxQuarantineAgeDays; }
    QString quarantineAgeText() const;
    bool canShortenQuarantineAge() const;
    bool canLengthenQuarantineAge() const;
    /// One stepper press: a positive direction adds 7 days, any other takes 7 away.
    Q_INVOKABLE void stepQuarantineAge(int direction);

    GuardAllowlistModel* allowlist() const { return m_allowlist; }

    const RecordList<GuardEngineRowItem>& engineRows() const { return m_engineRows; }
    RecordListModel* engineRowList() { return &m_engineRows; }

    /// Looks at the scheduler's timer and the ClamAV socket again.
    Q_INVOKABLE void refreshLiveValues();

signals:
    void scheduleChanged();
    void entropyChanged();
    void switchesChanged();
    void quarantineAgeChanged();
    void engineRowsChanged();

private:
    /// The screen's copy first, then the stored preference.
    void writeSwitch(bool& state, bool on, void (GuardPreferences::*store)(bool));
    void updateFrequencyChoices();
    /// The rows again, then `engineRowsChanged`.
    void updateEngineRows();

    GuardPreferences& m_preferences;
    AutoScanScheduler& m_scheduler;
    const SignatureEngine& m_signatures;

    AutoScanFrequency m_autoScanFrequency;
    double m_entropyThreshold;
    bool m_scanOnStartup;
    bool m_notifyOnThreat;
    bool m_notifyOnBaseline;
    bool m_ignoreLowSeverity;
    qint64 m_maxQuarantineAgeDays;
    GuardAllowlistModel* m_allowlist;

    std::optional<QDateTime> m_nextScanDate;
    ClamAVAnswered m_clamAVAnswerSource;
    std::optional<QString> m_clamAVSocket;
    bool m_clamAVAnswered = false;
    QTimer m_liveRefresh;
    RecordList<GuardFrequencyChoiceItem> m_frequencyChoices;
    RecordList<GuardEngineRowItem> m_engineRows;
};

} // namespace zelvix
