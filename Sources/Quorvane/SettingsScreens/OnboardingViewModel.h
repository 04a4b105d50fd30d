#pragma once

#include "SettingsScreenServices.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class Settings;

/// The onboarding screen's state: whether an installation of the helper daemon runs and the
/// last failure's text. `grant()` installs the daemon on a worker behind one administrator
/// prompt; on success it turns the automatic cleanup on and emits `granted`. Main thread.
/// An installation started here finishes (and stores the setting) even when the screen is
/// gone by then.
class OnboardingViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isInstalling READ isInstalling NOTIFY isInstallingChanged)
    /// The last failure, shown in red while `hasErrorMessage`.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY errorMessageChanged)

public:
    explicit OnboardingViewModel(QObject* parent = nullptr);
    OnboardingViewModel(Settings& settings, SettingsScreenServices services, QObject* parent = nullptr);

    bool isInstalling() const { return m_isInstalling; }
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasErrorMessage() const { return m_errorMessage.has_value(); }

    /// Does nothing while an installation runs.
    Q_INVOKABLE void grant();

signals:
    void isInstallingChanged();
    void errorMessageChanged();
    /// The daemon was installed (the host's onGrant).
    void granted();
    /// An installation has ended, either way.
    void installationFinished();

private:
    void setInstalling(bool installing);
    void setErrorMessage(std::optional<QString> message);

    QPointer<Settings> m_settings;
    SettingsScreenServices m_services;
    bool m_isInstalling = false;
    std::optional<QString> m_errorMessage;
};

} // namespace zelvix
