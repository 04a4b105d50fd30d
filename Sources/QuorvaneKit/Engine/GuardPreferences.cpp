#include "GuardPreferences.h"

#include "UserDefaults.h"

namespace zelvix {

namespace {
constexpr double kDefaultEntropyThreshold = 7.2;
}

GuardPreferences& GuardPreferences::shared()
{
    static GuardPreferences instance(platform::UserDefaults::standard());
    return instance;
}

GuardPreferences::GuardPreferences(platform::UserDefaults& defaults) : m_defaults(defaults) {}

AutoScanFrequency GuardPreferences::autoScanFrequency() const
{
    // Only a stored text counts: a number written as text is not one of the labels anyway.
    const QVariant stored = m_defaults.object(GuardPreferenceKeys::autoScanFrequency);
    if (stored.typeId() != QMetaType::QString)
        return AutoScanFrequency::disabled;
    return AutoScanFrequencies::fromRawValue(stored.toString()).value_or(AutoScanFrequency::disabled);
}

void GuardPreferences::setAutoScanFrequency(AutoScanFrequency frequency)
{
    m_defaults.set(GuardPreferenceKeys::autoScanFrequency, AutoScanFrequencies::rawValue(frequency));
}

double GuardPreferences::entropyThreshold() const
{
    const double stored = m_defaults.real(GuardPreferenceKeys::entropyThreshold);
    return stored == 0.0 ? kDefaultEntropyThreshold : stored;
}

void GuardPreferences::setEntropyThreshold(double threshold)
{
    m_defaults.set(GuardPreferenceKeys::entropyThreshold, threshold);
}

bool GuardPreferences::scanOnStartup() const
{
    return m_defaults.boolean(GuardPreferenceKeys::scanOnStartup);
}

void GuardPreferences::setScanOnStartup(bool on)
{
    m_defaults.set(GuardPreferenceKeys::scanOnStartup, on);
}

bool GuardPreferences::flagDefaultingToTrue(const QString& key) const
{
    return !m_defaults.contains(key) || m_defaults.boolean(key);
}

bool GuardPreferences::notifyOnThreat() const
{
    return flagDefaultingToTrue(GuardPreferenceKeys::notifyOnThreat);
}

void GuardPreferences::setNotifyOnThreat(bool on)
{
    m_defaults.set(GuardPreferenceKeys::notifyOnThreat, on);
}

bool GuardPreferences::notifyOnBaseline() const
{
    return flagDefaultingToTrue(GuardPreferenceKeys::notifyOnBaseline);
}

void GuardPreferences::setNotifyOnBaseline(bool on)
{
    m_defaults.set(GuardPreferenceKeys::notifyOnBaseline, on);
}

qint64 GuardPreferences::maxQuarantineAgeDays() const
{
    return m_defaults.integer(GuardPreferenceKeys::maxQuarantineAgeDays);
}

void GuardPreferences::setMaxQuarantineAgeDays(qint64 days)
{
    m_defaults.set(GuardPreferenceKeys::maxQuarantineAgeDays, days);
}

bool GuardPreferences::ignoreLowSeverity() const
{
    return m_defaults.boolean(GuardPreferenceKeys::ignoreLowSeverity);
}

void GuardPreferences::setIgnoreLowSeverity(bool on)
{
    m_defaults.set(GuardPreferenceKeys::ignoreLowSeverity, on);
}

QStringList GuardPreferences::whitelistPaths() const
{
    return m_defaults.stringArray(GuardPreferenceKeys::whitelistPaths).value_or(QStringList());
}

void GuardPreferences::setWhitelistPaths(const QStringList& paths)
{
    m_defaults.set(GuardPreferenceKeys::whitelistPaths, paths);
}

void GuardPreferences::addToWhitelist(const QString& path)
{
    QStringList paths = whitelistPaths();
    if (paths.contains(path, Qt::CaseSensitive))
        return;
    paths.append(path);
    setWhitelistPaths(paths);
}

void GuardPreferences::removeFromWhitelist(const QString& path)
{
    QStringList paths = whitelistPaths();
    paths.removeAll(path);
    setWhitelistPaths(paths);
}

} // namespace zelvix
