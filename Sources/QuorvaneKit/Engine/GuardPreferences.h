#pragma once

#include "AutoScanFrequency.h"
#include "NativePath.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix {

namespace platform {
class UserDefaults;
}

/// The security module's own settings, kept in the user defaults under "Zelvix.Guard."
/// keys. Caches nothing: every read goes to the store, every write goes straight to it.
/// `whitelistPaths` are folders every scan skips; the engine's allowlist of trusted findings is
/// a file of its own.
class GuardPreferences
{
public:
    /// The instance over the application's standard defaults.
    static GuardPreferences& shared();

    explicit GuardPreferences(platform::UserDefaults& defaults);

    platform::UserDefaults& defaults() const { return m_defaults; }

    /// `disabled` when nothing, a non-text or an unknown label is stored.
    AutoScanFrequency autoScanFrequency() const;
    void setAutoScanFrequency(AutoScanFrequency frequency);

    /// 7.2 when the stored value reads as 0 (also when it is missing).
    double entropyThreshold() const;
    void setEntropyThreshold(double threshold);

    bool scanOnStartup() const;
    void setScanOnStartup(bool on);

    /// True until a value is stored.
    bool notifyOnThreat() const;
    void setNotifyOnThreat(bool on);
    bool notifyOnBaseline() const;
    void setNotifyOnBaseline(bool on);

    qint64 maxQuarantineAgeDays() const;
    void setMaxQuarantineAgeDays(qint64 days);

    bool ignoreLowSeverity() const;
    void setIgnoreLowSeverity(bool on);

    /// Empty when missing or not a list of texts.
    QStringList whitelistPaths() const;
    void setWhitelistPaths(const QStringList& paths);
    /// Appends `path` unless an exactly equal entry is there; writes nothing then.
    void addToWhitelist(const QString& path);
    /// Drops every exactly equal entry and writes the list back, changed or not.
    void removeFromWhitelist(const QString& path);

    /// The same list by the paths' bytes, so a folder whose name is not UTF-8 is exactly the
    /// one the user chose: the text list as always, and only when some path is not UTF-8 a
    /// list of its bytes beside it (`whitelistPathsBytes`). Every scan skips what lies inside.
    std::vector<platform::NativePath> whitelistNativePaths() const;
    void setWhitelistNativePaths(const std::vector<platform::NativePath>& paths);
    void addToWhitelist(const platform::NativePath& path);
    void removeFromWhitelist(const platform::NativePath& path);

private:
    bool flagDefaultingToTrue(const QString& key) const;

    platform::UserDefaults& m_defaults;
};

namespace GuardPreferenceKeys {
inline const QString autoScanFrequency = QStringLiteral("Zelvix.Guard.autoScanFrequency");
inline const QString entropyThreshold = QStringLiteral("Zelvix.Guard.entropyThreshold");
inline const QString scanOnStartup = QStringLiteral("Zelvix.Guard.scanOnStartup");
inline const QString notifyOnThreat = QStringLiteral("Zelvix.Guard.notifyOnThreat");
inline const QString notifyOnBaseline = QStringLiteral("Zelvix.Guard.notifyOnBaseline");
inline const QString maxQuarantineAgeDays = QStringLiteral("Zelvix.Guard.maxQuarantineAgeDays");
inline const QString ignoreLowSeverity = QStringLiteral("Zelvix.Guard.ignoreLowSeverity");
inline const QString whitelistPaths = QStringLiteral("Zelvix.Guard.whitelistPaths");
} // namespace GuardPreferenceKeys

} // namespace zelvix
