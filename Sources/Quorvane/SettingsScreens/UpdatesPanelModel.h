#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>

namespace zelvix {

class ActionResultSink;
class Settings;
class UpdateChecker;
class UpdateInstaller;
struct UpdateManifest;

/// The updates panel: the running version, the check button, the offered update with its
/// download and preparation, the confirmation and the installation, all read from the
/// application's update checker and installer. A failed preparation or installation is also
/// reported to the dashboard state, as the screen's other actions are. Main thread.
class UpdatesPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    /// The check button's text.
    Q_PROPERTY(QString updateStatusText READ updateStatusText NOTIFY updateStatusTextChanged)
    /// "Current version: 1.2.0".
    Q_PROPERTY(QString currentVersionText READ currentVersionText NOTIFY currentVersionTextChanged)
    /// The line under the automatic-check switch.
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY lastCheckedTextChanged)
    /// The installer's phase.
    Q_PROPERTY(InstallPhase installPhase READ installPhase NOTIFY installPhaseChanged)
    Q_PROPERTY(double installProgress READ installProgress NOTIFY installProgressChanged)
    /// The progress row's text (the failure's text while failed).
    Q_PROPERTY(QString installText READ installText NOTIFY installTextChanged)
    /// Whether the confirmation is asked for, and its title.
    Q_PROPERTY(bool confirmationPending READ confirmationPending NOTIFY confirmationPendingChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY confirmationTitleChanged)
    /// The dashboard state's actions (`DashboardState.actions`) the host gave the screen; failures
    /// go to its `lastActionMessage` and `lastActionWasError`. Without one they go to the shared
    /// services' sink.
    Q_PROPERTY(QObject* dashboard READ dashboard WRITE setDashboard NOTIFY dashboardChanged)

public:
    enum class InstallPhase { Idle, Downloading, Verifying, Installing, Done, Failed };
    Q_ENUM(InstallPhase)

    explicit UpdatesPanelModel(QObject* parent = nullptr);
    /// `results` takes the failures while no dashboard state is set.
    UpdatesPanelModel(Settings& settings, UpdateChecker& checker, UpdateInstaller& installer, QString version,
                      std::shared_ptr<ActionResultSink> results, QObject* parent = nullptr);
    ~UpdatesPanelModel() override;

    bool isChecking() const { return m_isChecking; }
    QString updateStatusText() const { return m_updateStatusText; }
    QString currentVersionText() const { return m_currentVersionText; }
    QString lastCheckedText() const { return m_lastCheckedText; }
    InstallPhase installPhase() const { return m_installPhase; }
    double installProgress() const { return m_installProgress; }
    QString installText() const { return m_installText; }
    bool confirmationPending() const { return m_confirmationPending; }
    QString confirmationTitle() const { return m_confirmationTitle; }
    QObject* dashboard() const { return m_dashboard; }
    void setDashboard(QObject* dashboard);

    /// Asks for a check now, for the user.
    Q_INVOKABLE void checkNow();
    /// Downloads and prepares the offered update, then asks for confirmation.
    Q_INVOKABLE void startUpdate();
    /// Installs the prepared update of the pending confirmation and relaunches.
    Q_INVOKABLE void confirmInstall();
    Q_INVOKABLE void cancelInstall();

signals:
    void isCheckingChanged();
    void updateStatusTextChanged();
    void currentVersionTextChanged();
    void lastCheckedTextChanged();
    void installPhaseChanged();
    void installProgressChanged();
    void installTextChanged();
    void confirmationPendingChanged();
    void confirmationTitleChanged();
    void dashboardChanged();

private:
    /// Recomputes every property from the checker, installer and settings, then notifies the
    /// ones whose value changed.
    void publish();
    bool checkingNow() const;
    QString updateStatusTextNow() const;
    InstallPhase installPhaseNow() const;
    void reportFailure(const QString& description);

    QPointer<Settings> m_settings;
    QPointer<UpdateChecker> m_checker;
    QPointer<UpdateInstaller> m_installer;
    QString m_version;
    std::shared_ptr<ActionResultSink> m_results;
    QPointer<QObject> m_dashboard;
    /// Prepared bundles by version, while the screen is shown.
    std::map<QString, QString> m_preparedBundles;
    std::optional<QString> m_pendingVersion;
    bool m_isChecking{};
    QString m_updateStatusText{};
    QString m_currentVersionText{};
    QString m_lastCheckedText{};
    InstallPhase m_installPhase = InstallPhase::Idle;
    double m_installProgress{};
    QString m_installText{};
    bool m_confirmationPending{};
    QString m_confirmationTitle{};
};

} // namespace zelvix
