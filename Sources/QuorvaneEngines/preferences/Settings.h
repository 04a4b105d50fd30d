/*
 * Holds the application's preferences in memory over a user defaults store and announces changes
 * as Qt signals. Getters answer from the members, while the private write helpers take a member
 * together with its key and its signal, tying memory, storage and notification to one assignment.
 * The members belong to the main thread, except for the language, which is atomic, and the
 * protected process names, which have a mutex. The update dates, the skipped version and the
 * dismissed promotion slots have signals but no Q_PROPERTY, so C++ code reaches them and property
 * bindings do not.
 */
#pragma once

#include "texts/AppLanguage.h"
#include "preferences/PellumoPromoSlot.h"

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <optional>


namespace zelvix {

namespace platform {
class UserDefaults;
}

/// The application's preferences over the user defaults. Every property is written
/// back under a key equal to its name on every assignment. Values are assigned on the
/// main thread; `language()` and `protectedProcessNames()` may be read from any thread.
class Settings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool autoPurgeEnabled READ autoPurgeEnabled WRITE setAutoPurgeEnabled NOTIFY autoPurgeEnabledChanged)
    Q_PROPERTY(double autoPurgeThresholdPercent READ autoPurgeThresholdPercent WRITE setAutoPurgeThresholdPercent
                   NOTIFY autoPurgeThresholdPercentChanged)
    Q_PROPERTY(bool launchAtLoginEnabled READ launchAtLoginEnabled WRITE setLaunchAtLoginEnabled
                   NOTIFY launchAtLoginEnabledChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding
                   NOTIFY hasCompletedOnboardingChanged)
    Q_PROPERTY(bool hasSeenWelcomeScreen READ hasSeenWelcomeScreen WRITE setHasSeenWelcomeScreen
                   NOTIFY hasSeenWelcomeScreenChanged)
    Q_PROPERTY(bool alertsEnabled READ alertsEnabled WRITE setAlertsEnabled NOTIFY alertsEnabledChanged)
    Q_PROPERTY(double highRAMAlertThresholdPercent READ highRAMAlertThresholdPercent
                   WRITE setHighRAMAlertThresholdPercent NOTIFY highRAMAlertThresholdPercentChanged)
    Q_PROPERTY(bool diskSpaceAlertEnabled READ diskSpaceAlertEnabled WRITE setDiskSpaceAlertEnabled
                   NOTIFY diskSpaceAlertEnabledChanged)
    Q_PROPERTY(double diskSpaceAlertThresholdPercent READ diskSpaceAlertThresholdPercent
                   WRITE setDiskSpaceAlertThresholdPercent NOTIFY diskSpaceAlertThresholdPercentChanged)
    Q_PROPERTY(bool battery80LimitAlertEnabled READ battery80LimitAlertEnabled WRITE setBattery80LimitAlertEnabled
                   NOTIFY battery80LimitAlertEnabledChanged)
    Q_PROPERTY(bool lowBatteryAlertEnabled READ lowBatteryAlertEnabled WRITE setLowBatteryAlertEnabled
                   NOTIFY lowBatteryAlertEnabledChanged)
    Q_PROPERTY(double lowBatteryAlertThresholdPercent READ lowBatteryAlertThresholdPercent
                   WRITE setLowBatteryAlertThresholdPercent NOTIFY lowBatteryAlertThresholdPercentChanged)
    Q_PROPERTY(bool autoThrottleBackgroundApps READ autoThrottleBackgroundApps WRITE setAutoThrottleBackgroundApps
                   NOTIFY autoThrottleBackgroundAppsChanged)
    Q_PROPERTY(bool autoMemoryPressureRelief READ autoMemoryPressureRelief WRITE setAutoMemoryPressureRelief
                   NOTIFY autoMemoryPressureReliefChanged)
    Q_PROPERTY(bool quietModeEnabled READ quietModeEnabled WRITE setQuietModeEnabled NOTIFY quietModeEnabledChanged)
    Q_PROPERTY(bool pauseAlerts READ pauseAlerts WRITE setPauseAlerts NOTIFY pauseAlertsChanged)
    /// The interface language as its code ("en", "pl", ...).
    Q_PROPERTY(QString language READ languageCode WRITE setLanguageCode NOTIFY languageChanged)
    Q_PROPERTY(bool clipboardHistoryEnabled READ clipboardHistoryEnabled WRITE setClipboardHistoryEnabled
                   NOTIFY clipboardHistoryEnabledChanged)
    Q_PROPERTY(bool menuBarStatsEnabled READ menuBarStatsEnabled WRITE setMenuBarStatsEnabled
                   NOTIFY menuBarStatsEnabledChanged)
    Q_PROPERTY(bool autoUpdateCheckEnabled READ autoUpdateCheckEnabled WRITE setAutoUpdateCheckEnabled
                   NOTIFY autoUpdateCheckEnabledChanged)
    Q_PROPERTY(QStringList protectedProcessNames READ protectedProcessNames WRITE setProtectedProcessNames
                   NOTIFY protectedProcessNamesChanged)
    Q_PROPERTY(bool dismissedFDABanner READ dismissedFDABanner WRITE setDismissedFDABanner
                   NOTIFY dismissedFDABannerChanged)

public:
    /// The process-wide store over the standard user defaults. Create it on the main thread first.
    static Settings& shared();

    /// Reads every key once; writes nothing until the first assignment.
    explicit Settings(platform::UserDefaults& defaults, QObject* parent = nullptr);

    // Hands out the store itself, not a copy. A key written directly through it bypasses the
    // members and the signals, so the getters here keep answering with the old value.
    platform::UserDefaults& defaults() const { return m_defaults; }

    // This getter and the others that return a plain member take no lock, so calling one off the
    // main thread while a setter runs is a data race.
    bool autoPurgeEnabled() const { return m_autoPurgeEnabled; }
    void setAutoPurgeEnabled(bool value);
    // Thresholds are in percent, not fractions: ten percent is 10.0, not 0.1.
    double autoPurgeThresholdPercent() const { return m_autoPurgeThresholdPercent; }
    void setAutoPurgeThresholdPercent(double value);
    bool launchAtLoginEnabled() const { return m_launchAtLoginEnabled; }
    void setLaunchAtLoginEnabled(bool value);
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    void setHasCompletedOnboarding(bool value);
    bool hasSeenWelcomeScreen() const { return m_hasSeenWelcomeScreen; }
    void setHasSeenWelcomeScreen(bool value);
    bool alertsEnabled() const { return m_alertsEnabled; }
    void setAlertsEnabled(bool value);
    double highRAMAlertThresholdPercent() const { return m_highRAMAlertThresholdPercent; }
    void setHighRAMAlertThresholdPercent(double value);
    bool diskSpaceAlertEnabled() const { return m_diskSpaceAlertEnabled; }
    void setDiskSpaceAlertEnabled(bool value);
    double diskSpaceAlertThresholdPercent() const { return m_diskSpaceAlertThresholdPercent; }
    void setDiskSpaceAlertThresholdPercent(double value);
    bool battery80LimitAlertEnabled() const { return m_battery80LimitAlertEnabled; }
    void setBattery80LimitAlertEnabled(bool value);
    bool lowBatteryAlertEnabled() const { return m_lowBatteryAlertEnabled; }
    void setLowBatteryAlertEnabled(bool value);
    double lowBatteryAlertThresholdPercent() const { return m_lowBatteryAlertThresholdPercent; }
    void setLowBatteryAlertThresholdPercent(double value);
    bool autoThrottleBackgroundApps() const { return m_autoThrottleBackgroundApps; }
    void setAutoThrottleBackgroundApps(bool value);
    bool autoMemoryPressureRelief() const { return m_autoMemoryPressureRelief; }
    void setAutoMemoryPressureRelief(bool value);
    bool quietModeEnabled() const { return m_quietModeEnabled; }
    void setQuietModeEnabled(bool value);
    bool pauseAlerts() const { return m_pauseAlerts; }
    void setPauseAlerts(bool value);

    /// Safe from any thread: a reader sees either the old or the new language.
    AppLanguage language() const { return m_language.load(std::memory_order_acquire); }
    void setLanguage(AppLanguage value);
    // Derived from the atomic on each call, so no second copy of the language can disagree with
    // it. C++ code uses the enumeration, while the `language` property shows this string.
    QString languageCode() const { return AppLanguages::rawValue(language()); }
    /// Unknown codes are ignored.
    void setLanguageCode(const QString& code);

    bool clipboardHistoryEnabled() const { return m_clipboardHistoryEnabled; }
    void setClipboardHistoryEnabled(bool value);
    bool menuBarStatsEnabled() const { return m_menuBarStatsEnabled; }
    void setMenuBarStatsEnabled(bool value);
    bool autoUpdateCheckEnabled() const { return m_autoUpdateCheckEnabled; }
    void setAutoUpdateCheckEnabled(bool value);

    // An empty optional means no date is held, which a caller must test for before calculating
    // with it.
    std::optional<QDateTime> lastUpdateCheckDate() const { return m_lastUpdateCheckDate; }
    void setLastUpdateCheckDate(std::optional<QDateTime> value);
    std::optional<QDateTime> lastUpdateReminderDate() const { return m_lastUpdateReminderDate; }
    void setLastUpdateReminderDate(std::optional<QDateTime> value);

    /// Raw values of dismissed promotion slots, in the order they were dismissed.
    QStringList dismissedPellumoPromoSlots() const { return m_dismissedPellumoPromoSlots; }
    void setDismissedPellumoPromoSlots(const QStringList& value);
    void dismissPellumoPromo(PellumoPromoView::Slot slot);
    // Asks with a typed slot although the list holds strings, so a slot's raw value must stay the
    // same between releases or a stored dismissal no longer matches.
    bool isPellumoPromoDismissed(PellumoPromoView::Slot slot) const;

    // Empty when no version is skipped, so no special version text has to stand for that case.
    std::optional<QString> skippedUpdateVersion() const { return m_skippedUpdateVersion; }
    void setSkippedUpdateVersion(std::optional<QString> value);

    /// Safe from any thread.
    QStringList protectedProcessNames() const;
    void setProtectedProcessNames(const QStringList& value);

    bool dismissedFDABanner() const { return m_dismissedFDABanner; }
    void setDismissedFDABanner(bool value);

    /// Run after `menuBarStatsEnabled` or `clipboardHistoryEnabled` is written, on the
    /// main thread, to start or stop the service the setting controls.
    void setMenuBarStatsSideEffect(std::function<void(bool)> effect) { m_menuBarStatsSideEffect = std::move(effect); }
    // Only stores the callback, as `setMenuBarStatsSideEffect` does: a second call replaces the
    // first, and nothing runs for the value already held. With `clipboardHistoryEnabled` already
    // true, this call alone does not start the service.
    void setClipboardHistorySideEffect(std::function<void(bool)> effect)
    {
        m_clipboardHistorySideEffect = std::move(effect);
    }

signals:
    // No signal here carries a value, so a slot reads it back through the getter. The member must
    // hold the new value before the emission, or a directly connected slot would read the old one.
    void autoPurgeEnabledChanged();
    void autoPurgeThresholdPercentChanged();
    void launchAtLoginEnabledChanged();
    void hasCompletedOnboardingChanged();
    void hasSeenWelcomeScreenChanged();
    void alertsEnabledChanged();
    void highRAMAlertThresholdPercentChanged();
    void diskSpaceAlertEnabledChanged();
    void diskSpaceAlertThresholdPercentChanged();
    void battery80LimitAlertEnabledChanged();
    void lowBatteryAlertEnabledChanged();
    void lowBatteryAlertThresholdPercentChanged();
    void autoThrottleBackgroundAppsChanged();
    void autoMemoryPressureReliefChanged();
    void quietModeEnabledChanged();
    void pauseAlertsChanged();
    void languageChanged();
    void clipboardHistoryEnabledChanged();
    void menuBarStatsEnabledChanged();
    void autoUpdateCheckEnabledChanged();
    // This signal and the next three, up to `skippedUpdateVersionChanged`, are the NOTIFY of no
    // property, so C++ code has to connect to them by hand.
    void lastUpdateCheckDateChanged();
    void lastUpdateReminderDateChanged();
    void dismissedPellumoPromoSlotsChanged();
    void skippedUpdateVersionChanged();
    void protectedProcessNamesChanged();
    void dismissedFDABannerChanged();

private:
    // One helper can serve all bool settings because the member, its key and its signal come in as
    // arguments. The three must belong to the same setting: the compiler checks only their types,
    // so another setting's key would compile and save the value in the wrong place. A matching set
    // is `m_pauseAlerts`, "pauseAlerts" and `pauseAlertsChanged`.
    void writeBool(bool& field, bool value, const char* key, void (Settings::*changed)());
    void writeDouble(double& field, double value, const char* key, void (Settings::*changed)());
    void writeDate(std::optional<QDateTime>& field, std::optional<QDateTime> value, const char* key,
                   void (Settings::*changed)());
    void runOnMainThread(std::function<void()> work);

    // Not owned: the store given to the constructor must outlive this object.
    platform::UserDefaults& m_defaults;

    // The initialisers from here on are what a member holds until a stored value replaces it;
    // purging, for one, starts off while alerts start on.
    bool m_autoPurgeEnabled = false;
    double m_autoPurgeThresholdPercent = 10.0;
    bool m_launchAtLoginEnabled = false;
    bool m_hasCompletedOnboarding = false;
    bool m_hasSeenWelcomeScreen = false;
    bool m_alertsEnabled = true;
    double m_highRAMAlertThresholdPercent = 25.0;
    bool m_diskSpaceAlertEnabled = true;
    double m_diskSpaceAlertThresholdPercent = 10.0;
    bool m_battery80LimitAlertEnabled = true;
    bool m_lowBatteryAlertEnabled = true;
    double m_lowBatteryAlertThresholdPercent = 20.0;
    bool m_autoThrottleBackgroundApps = false;
    bool m_autoMemoryPressureRelief = true;
    bool m_quietModeEnabled = true;
    bool m_pauseAlerts = false;
    // Atomic because `language()` reads it without a lock from any thread; a plain enumeration
    // would make that a data race.
    std::atomic<AppLanguage> m_language{AppLanguage::english};
    bool m_clipboardHistoryEnabled = false;
    bool m_menuBarStatsEnabled = false;
    bool m_autoUpdateCheckEnabled = true;
    std::optional<QDateTime> m_lastUpdateCheckDate;
    std::optional<QDateTime> m_lastUpdateReminderDate;
    QStringList m_dismissedPellumoPromoSlots;
    std::optional<QString> m_skippedUpdateVersion;
    // Mutable so that the const getter can lock it. It guards `m_protectedProcessNames` alone:
    // copying a QStringList while another thread assigns to the same object is a data race, even
    // though its data is implicitly shared.
    mutable QMutex m_protectedNamesMutex;
    QStringList m_protectedProcessNames;
    bool m_dismissedFDABanner = false;

    // Empty until a callback is set, and calling an empty `std::function` throws
    // `std::bad_function_call`, so it has to be tested before use. The same holds for the
    // clipboard one.
    std::function<void(bool)> m_menuBarStatsSideEffect;
    std::function<void(bool)> m_clipboardHistorySideEffect;
};

} // namespace zelvix
