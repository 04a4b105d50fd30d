/*
 * Keeps the application's preferences in memory and mirrors them to the user defaults. The
 * constructor loads each value once with its default; from then on a setter changes the field,
 * emits the signal and then stores the value, in that order. Two switches also queue a hook on the
 * object's own thread. The language and the protected process names get extra care for use across
 * threads: one is atomic, the other guarded by a mutex.
 */
#include "preferences/Settings.h"

#include "texts/InterfaceLanguage.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QThread>
#include <QMetaObject>
#include <QMutexLocker>

namespace zelvix {
namespace {

// A boolean key takes only a stored boolean; anything else reads as the default.
bool readBool(const platform::UserDefaults& d, const char* key, bool fallback)
{
    // The type is compared before converting, because QVariant::toBool would also accept numbers
    // and strings: a stored 1 or "true" gives the fallback here.
    const QVariant v = d.object(QLatin1String(key));
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

double readNumber(const platform::UserDefaults& d, const char* key, double fallback)
{
    // The number is returned as stored; no range is applied to percentages.
    const QVariant v = d.object(QLatin1String(key));
    return platform::UserDefaults::isNumber(v) ? v.toDouble() : fallback;
}

std::optional<QDateTime> readDate(const platform::UserDefaults& d, const char* key)
{
    const QVariant v = d.object(QLatin1String(key));
    // Both checks are needed: a QVariant can have the date type and still hold an invalid date.
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    return std::nullopt;
}

} // namespace

namespace {
// The texts sit below the settings and ask them for the language through this source.
[[maybe_unused]] const bool g_languageSource =
    (setInterfaceLanguageSource([] { return Settings::shared().language(); }), true);
} // namespace

Settings& Settings::shared()
{
    // Initialising a local static is thread-safe, so when several threads ask first at once, one
    // builds the object and the others wait.
    static Settings* instance = [] {
        QCoreApplication* application = QCoreApplication::instance();
        // `t()` may be the first to ask, from a worker: the settings still belong to the main
        // thread, whose application cannot be the parent of an object made here.
        if (application && QThread::currentThread() != application->thread()) {
            // Made without a parent, since Qt refuses to move an object that has one.
            auto* made = new Settings(platform::UserDefaults::standard(), nullptr);
            // Has to run on the thread that made the object: moveToThread can push an object to
            // another thread but not pull it over. Afterwards its queued calls run on the
            // application's thread.
            made->moveToThread(application->thread());
            return made;
        }
        return new Settings(platform::UserDefaults::standard(), application);
    }();
    return *instance;
}

// Fills the fields directly instead of through the setters, so loading emits no signals, writes
// nothing back and queues no hook, even for a switch stored as true.
Settings::Settings(platform::UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    const auto& d = m_defaults;
    m_autoPurgeEnabled = readBool(d, "autoPurgeEnabled", false);
    m_autoPurgeThresholdPercent = readNumber(d, "autoPurgeThresholdPercent", 10.0);
    m_launchAtLoginEnabled = readBool(d, "launchAtLoginEnabled", false);
    m_hasCompletedOnboarding = readBool(d, "hasCompletedOnboarding", false);
    m_hasSeenWelcomeScreen = readBool(d, "hasSeenWelcomeScreen", false);
    m_alertsEnabled = readBool(d, "alertsEnabled", true);
    m_highRAMAlertThresholdPercent = readNumber(d, "highRAMAlertThresholdPercent", 25.0);
    m_diskSpaceAlertEnabled = readBool(d, "diskSpaceAlertEnabled", true);
    m_diskSpaceAlertThresholdPercent = readNumber(d, "diskSpaceAlertThresholdPercent", 10.0);
    m_battery80LimitAlertEnabled = readBool(d, "battery80LimitAlertEnabled", true);
    m_lowBatteryAlertEnabled = readBool(d, "lowBatteryAlertEnabled", true);
    m_lowBatteryAlertThresholdPercent = readNumber(d, "lowBatteryAlertThresholdPercent", 20.0);
    m_autoThrottleBackgroundApps = readBool(d, "autoThrottleBackgroundApps", false);
    m_autoMemoryPressureRelief = readBool(d, "autoMemoryPressureRelief", true);
    m_quietModeEnabled = readBool(d, "quietModeEnabled", true);
    m_pauseAlerts = readBool(d, "pauseAlerts", false);
    // Two different cases: without a stored code the field keeps its initial value, while a stored
    // but unrecognised code selects English.
    if (auto code = d.string(QStringLiteral("language")))
        m_language = AppLanguages::fromRawValue(*code).value_or(AppLanguage::english);
    m_clipboardHistoryEnabled = readBool(d, "clipboardHistoryEnabled", false);
    m_menuBarStatsEnabled = readBool(d, "menuBarStatsEnabled", false);
    m_autoUpdateCheckEnabled = readBool(d, "autoUpdateCheckEnabled", true);
    m_lastUpdateCheckDate = readDate(d, "lastUpdateCheckDate");
    m_lastUpdateReminderDate = readDate(d, "lastUpdateReminderDate");
    m_dismissedPellumoPromoSlots = d.stringArray(QStringLiteral("dismissedPellumoPromoSlots")).value_or(QStringList());
    // Keeps the first of equal names, so "tools", "apps", "tools" loads as "tools", "apps". The
    // stored list is not rewritten here.
    m_dismissedPellumoPromoSlots.removeDuplicates();
    m_skippedUpdateVersion = d.string(QStringLiteral("skippedUpdateVersion"));
    m_protectedProcessNames = d.stringArray(QStringLiteral("protectedProcessNames")).value_or(QStringList());
    m_dismissedFDABanner = d.boolean(QStringLiteral("dismissedFDABanner"));
}

// There is no comparison with the old value, so setting the same value again still emits and
// stores. The pointer must name a signal of this class.
void Settings::writeBool(bool& field, bool value, const char* key, void (Settings::*changed)())
{
    field = value;
    // The field is already new, so a directly connected slot that reads it sees the new value; the
    // user defaults still hold the old one until the next line.
    emit(this->*changed)();
    m_defaults.set(QLatin1String(key), QVariant(value));
}

void Settings::writeDouble(double& field, double value, const char* key, void (Settings::*changed)())
{
    field = value;
    emit(this->*changed)();
    m_defaults.set(QLatin1String(key), QVariant(value));
}

void Settings::writeDate(std::optional<QDateTime>& field, std::optional<QDateTime> value, const char* key,
                         void (Settings::*changed)())
{
    field = std::move(value);
    emit(this->*changed)();
    // Reads the field, because the parameter was moved from above. An absent date is handed over
    // as an invalid QVariant.
    m_defaults.set(QLatin1String(key), field ? QVariant(*field) : QVariant());
}

// Runs the work on the thread this object belongs to, in a later pass of its event loop. That
// holds even when the caller is already on that thread, so callers must not expect the work to be
// done on return.
void Settings::runOnMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// This and the one-line setters below each tie together a field, its key and its signal. The key
// must match the one the constructor reads, or the value would not come back at the next start.
void Settings::setAutoPurgeEnabled(bool v) { writeBool(m_autoPurgeEnabled, v, "autoPurgeEnabled", &Settings::autoPurgeEnabledChanged); }
void Settings::setAutoPurgeThresholdPercent(double v) { writeDouble(m_autoPurgeThresholdPercent, v, "autoPurgeThresholdPercent", &Settings::autoPurgeThresholdPercentChanged); }
void Settings::setLaunchAtLoginEnabled(bool v) { writeBool(m_launchAtLoginEnabled, v, "launchAtLoginEnabled", &Settings::launchAtLoginEnabledChanged); }
void Settings::setHasCompletedOnboarding(bool v) { writeBool(m_hasCompletedOnboarding, v, "hasCompletedOnboarding", &Settings::hasCompletedOnboardingChanged); }
void Settings::setHasSeenWelcomeScreen(bool v) { writeBool(m_hasSeenWelcomeScreen, v, "hasSeenWelcomeScreen", &Settings::hasSeenWelcomeScreenChanged); }
void Settings::setAlertsEnabled(bool v) { writeBool(m_alertsEnabled, v, "alertsEnabled", &Settings::alertsEnabledChanged); }
void Settings::setHighRAMAlertThresholdPercent(double v) { writeDouble(m_highRAMAlertThresholdPercent, v, "highRAMAlertThresholdPercent", &Settings::highRAMAlertThresholdPercentChanged); }
void Settings::setDiskSpaceAlertEnabled(bool v) { writeBool(m_diskSpaceAlertEnabled, v, "diskSpaceAlertEnabled", &Settings::diskSpaceAlertEnabledChanged); }
void Settings::setDiskSpaceAlertThresholdPercent(double v) { writeDouble(m_diskSpaceAlertThresholdPercent, v, "diskSpaceAlertThresholdPercent", &Settings::diskSpaceAlertThresholdPercentChanged); }
void Settings::setBattery80LimitAlertEnabled(bool v) { writeBool(m_battery80LimitAlertEnabled, v, "battery80LimitAlertEnabled", &Settings::battery80LimitAlertEnabledChanged); }
void Settings::setLowBatteryAlertEnabled(bool v) { writeBool(m_lowBatteryAlertEnabled, v, "lowBatteryAlertEnabled", &Settings::lowBatteryAlertEnabledChanged); }
void Settings::setLowBatteryAlertThresholdPercent(double v) { writeDouble(m_lowBatteryAlertThresholdPercent, v, "lowBatteryAlertThresholdPercent", &Settings::lowBatteryAlertThresholdPercentChanged); }
void Settings::setAutoThrottleBackgroundApps(bool v) { writeBool(m_autoThrottleBackgroundApps, v, "autoThrottleBackgroundApps", &Settings::autoThrottleBackgroundAppsChanged); }
void Settings::setAutoMemoryPressureRelief(bool v) { writeBool(m_autoMemoryPressureRelief, v, "autoMemoryPressureRelief", &Settings::autoMemoryPressureReliefChanged); }
void Settings::setQuietModeEnabled(bool v) { writeBool(m_quietModeEnabled, v, "quietModeEnabled", &Settings::quietModeEnabledChanged); }
void Settings::setPauseAlerts(bool v) { writeBool(m_pauseAlerts, v, "pauseAlerts", &Settings::pauseAlertsChanged); }
void Settings::setAutoUpdateCheckEnabled(bool v) { writeBool(m_autoUpdateCheckEnabled, v, "autoUpdateCheckEnabled", &Settings::autoUpdateCheckEnabledChanged); }
void Settings::setDismissedFDABanner(bool v) { writeBool(m_dismissedFDABanner, v, "dismissedFDABanner", &Settings::dismissedFDABannerChanged); }

void Settings::setLanguage(AppLanguage value)
{
    // Atomic because texts may ask for the language from worker threads. It is stored before the
    // signal, so a slot that fetches texts again gets them in the new language.
    m_language.store(value, std::memory_order_release);
    emit languageChanged();
    m_defaults.set(QStringLiteral("language"), AppLanguages::rawValue(value));
}

// An unrecognised code is ignored: the current language stays, with no signal and no write.
// Loading differs, as it falls back to English.
void Settings::setLanguageCode(const QString& code)
{
    if (auto language = AppLanguages::fromRawValue(code))
        setLanguage(*language);
}

void Settings::setClipboardHistoryEnabled(bool v)
{
    // The field, the signal and the stored value are settled before the hook is queued, so the
    // hook finds them up to date.
    writeBool(m_clipboardHistoryEnabled, v, "clipboardHistoryEnabled", &Settings::clipboardHistoryEnabledChanged);
    // The value is captured, so switching on and off quickly on one thread delivers true and then
    // false, not the final state twice.
    runOnMainThread([this, v] {
        // Tested when the queued call runs, so a hook installed after the setter returned but
        // before that moment is still called.
        if (m_clipboardHistorySideEffect)
            m_clipboardHistorySideEffect(v);
    });
}

void Settings::setMenuBarStatsEnabled(bool v)
{
    writeBool(m_menuBarStatsEnabled, v, "menuBarStatsEnabled", &Settings::menuBarStatsEnabledChanged);
    // Queued like the clipboard hook, so it runs after this setter's signal and write, and does
    // nothing when no hook is set at that time.
    runOnMainThread([this, v] {
        if (m_menuBarStatsSideEffect)
            m_menuBarStatsSideEffect(v);
    });
}

void Settings::setLastUpdateCheckDate(std::optional<QDateTime> v)
{
    // An absent value is allowed and clears the field.
    writeDate(m_lastUpdateCheckDate, std::move(v), "lastUpdateCheckDate", &Settings::lastUpdateCheckDateChanged);
}

void Settings::setLastUpdateReminderDate(std::optional<QDateTime> v)
{
    writeDate(m_lastUpdateReminderDate, std::move(v), "lastUpdateReminderDate",
              &Settings::lastUpdateReminderDateChanged);
}

void Settings::setDismissedPellumoPromoSlots(const QStringList& value)
{
    m_dismissedPellumoPromoSlots = value;
    // Done before the signal and the write, so listeners and the user defaults both get the list
    // without repeats.
    m_dismissedPellumoPromoSlots.removeDuplicates();
    emit dismissedPellumoPromoSlotsChanged();
    m_defaults.set(QStringLiteral("dismissedPellumoPromoSlots"), QVariant(m_dismissedPellumoPromoSlots));
}

void Settings::dismissPellumoPromo(PellumoPromoView::Slot slot)
{
    // Changes a copy and passes it to the setter, so the signal and the write are not bypassed.
    QStringList dismissed = m_dismissedPellumoPromoSlots;
    const QString raw = PellumoPromoView::rawValue(slot);
    // Dismissing a slot twice adds no second entry, though the setter below still emits and stores
    // again.
    if (!dismissed.contains(raw))
        dismissed.append(raw);
    setDismissedPellumoPromoSlots(dismissed);
}

bool Settings::isPellumoPromoDismissed(PellumoPromoView::Slot slot) const
{
    // Compares names, not enum numbers: reordering the slots is harmless to saved data, but
    // changing a raw name would bring a dismissed card back.
    return m_dismissedPellumoPromoSlots.contains(PellumoPromoView::rawValue(slot));
}

void Settings::setSkippedUpdateVersion(std::optional<QString> value)
{
    m_skippedUpdateVersion = std::move(value);
    emit skippedUpdateVersionChanged();
    // Takes the member, not the parameter, whose text has been moved away by now.
    m_defaults.set(QStringLiteral("skippedUpdateVersion"),
                   m_skippedUpdateVersion ? QVariant(*m_skippedUpdateVersion) : QVariant());
}

QStringList Settings::protectedProcessNames() const
{
    // Held while the copy for the caller is made. QStringList shares its data until a change, so
    // the copy is cheap and a later setter call does not alter the list already returned.
    QMutexLocker lock(&m_protectedNamesMutex);
    return m_protectedProcessNames;
}

void Settings::setProtectedProcessNames(const QStringList& value)
{
    {
        // The inner block ends the lock before the signal. A directly connected slot may call
        // protectedProcessNames(), and with this non-recursive mutex still held that would
        // deadlock.
        QMutexLocker lock(&m_protectedNamesMutex);
        m_protectedProcessNames = value;
    }
    emit protectedProcessNamesChanged();
    m_defaults.set(QStringLiteral("protectedProcessNames"), QVariant(value));
}

} // namespace zelvix
