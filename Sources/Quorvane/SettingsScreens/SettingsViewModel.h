#pragma once

#include "LanguageEntry.h"
#include "SettingsScreenServices.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class Settings;

/// The settings screen's state and actions beyond the plain switches and sliders, which
/// write `Settings` directly: whether the helper daemon is installed (asked anew whenever
/// the store changes), revoking its access, launch at login, the language picker and the
/// user's protected patterns. Main thread; the daemon's removal runs on a worker and
/// reports back on the main thread, also after the screen has gone.
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// True exactly while the daemon's socket unit exists.
    Q_PROPERTY(bool helperInstalled READ helperInstalled NOTIFY helperInstalledChanged)
    /// True while the system's package installed the daemon: the panel says so instead of
    /// offering to revoke the access, which the package manager alone takes away.
    Q_PROPERTY(bool helperManagedByPackage READ helperManagedByPackage NOTIFY helperInstalledChanged)
    /// The language picker's entries: {"code", "name"}, in declaration order.
    Q_PROPERTY(QList<zelvix::LanguageEntry> languages READ languages CONSTANT)
    /// The picker's selected entry.
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY languageIndexChanged)
    /// The dashboard state's actions (`DashboardState.actions`) the host gave the screen; the
    /// screen's action results go to its `lastActionMessage` and `lastActionWasError`. Without one
    /// they go to the shared services' sink.
    Q_PROPERTY(QObject* dashboard READ dashboard WRITE setDashboard NOTIFY dashboardChanged)

public:
    /// Over `Settings::shared()` and the shared services (as QML creates it).
    explicit SettingsViewModel(QObject* parent = nullptr);
    SettingsViewModel(Settings& settings, SettingsScreenServices services, QObject* parent = nullptr);

    bool helperInstalled() const { return m_helperInstalled; }
    bool helperManagedByPackage() const { return m_helperManagedByPackage; }
    QList<LanguageEntry> languages() const;
    int languageIndex() const;
    QObject* dashboard() const { return m_dashboard; }
    void setDashboard(QObject* dashboard);

    /// Removes the daemon (one password dialog, on a worker); on success turns the
    /// automatic cleanup off and reports "Persistent access revoked."; on failure reports
    /// the error's description as an error and leaves the cleanup setting alone. Does
    /// nothing at all while the package manages the daemon.
    Q_INVOKABLE void revokeAccess();
    /// Stores the value, then registers or unregisters the login item; a failure of the
    /// latter is discarded and the stored value kept.
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);
    Q_INVOKABLE void selectLanguage(int index);
    /// The panel's add action: the pattern rules decide; a refused text changes nothing.
    Q_INVOKABLE void addProtectedPattern(const QString& text);
    Q_INVOKABLE void removeProtectedPattern(const QString& entry);
    /// Opens the clipboard history panel.
    Q_INVOKABLE void openClipboardPanel();

    Q_INVOKABLE QString thresholdLabel(const QString& text, double value) const;
    Q_INVOKABLE double steppedValue(double value, double from, double to, double step) const;

    /// Asks the file system again whether the daemon is installed.
    Q_INVOKABLE void refreshHelperState();

signals:
    void helperInstalledChanged();
    void languageIndexChanged();
    void dashboardChanged();
    /// One removal has reported its outcome.
    void revokeFinished();

private:
    QPointer<Settings> m_settings;
    SettingsScreenServices m_services;
    QPointer<QObject> m_dashboard;
    bool m_helperInstalled = false;
    bool m_helperManagedByPackage = false;
};

} // namespace zelvix
