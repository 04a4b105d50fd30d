#include "GuardPreferences.h"

#include "StoredPath.h"

#include "UserDefaults.h"

namespace zelvix {

namespace {
constexpr double kDefaultEntropyThreshold = 7.2;
}

GuardPreferences& GuardPreferences::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static GuardPreferences& instance = *new GuardPreferences(platform::UserDefaults::standard());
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
    // Texts name no bytes of their own: a bytes list left from before would name other paths.
    m_defaults.remove(platform::StoredPath::bytesKey(GuardPreferenceKeys::whitelistPaths));
    m_defaults.set(GuardPreferenceKeys::whitelistPaths, paths);
}

void GuardPreferences::addToWhitelist(const QString& path)
{
    QStringList paths = whitelistPaths();
    if (paths.contains(path, Qt::CaseSensitive))
        return;
    std::vector<platform::NativePath> native = whitelistNativePaths();
    native.push_back(platform::NativePath::fromText(path));
    setWhitelistNativePaths(native);
}

void GuardPreferences::removeFromWhitelist(const QString& path)
{
    std::vector<platform::NativePath> native = whitelistNativePaths();
    std::erase_if(native, [&](const platform::NativePath& p) { return p.displayText() == path; });
    setWhitelistNativePaths(native);
}

std::vector<platform::NativePath> GuardPreferences::whitelistNativePaths() const
{
    const QString& key = GuardPreferenceKeys::whitelistPaths;
    const QString bytesKey = platform::StoredPath::bytesKey(key);
    // A list of anything but texts reads as empty, as the text list does.
    const std::optional<QStringList> texts = m_defaults.stringArray(key);
    if (!texts)
        return {};
    return platform::StoredPath::pathsOf(*texts, m_defaults.object(bytesKey).toStringList());
}

void GuardPreferences::setWhitelistNativePaths(const std::vector<platform::NativePath>& paths)
{
    const QString& key = GuardPreferenceKeys::whitelistPaths;
    const QString bytesKey = platform::StoredPath::bytesKey(key);
    // Stored as property-list arrays of strings, as they always were.
    const platform::StoredPath::StoredList stored = platform::StoredPath::storedList(paths);
    m_defaults.set(key, QVariant(stored.texts).toList());
    if (stored.bytes)
        m_defaults.set(bytesKey, QVariant(*stored.bytes).toList());
    else
        m_defaults.remove(bytesKey);
}

void GuardPreferences::addToWhitelist(const platform::NativePath& path)
{
    std::vector<platform::NativePath> paths = whitelistNativePaths();
    if (std::find(paths.cbegin(), paths.cend(), path) != paths.cend())
        return;
    paths.push_back(path);
    setWhitelistNativePaths(paths);
}

void GuardPreferences::removeFromWhitelist(const platform::NativePath& path)
{
    std::vector<platform::NativePath> paths = whitelistNativePaths();
    std::erase(paths, path);
    setWhitelistNativePaths(paths);
}

} // namespace zelvix
