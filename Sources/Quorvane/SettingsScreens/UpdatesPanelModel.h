#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

namespace zelvix {

class Settings;

/// The updates panel's texts and its check button. This build has no update checker: the
/// panel shows the running version and the stored last check ("Never checked" while none
/// is stored), no update is ever offered, and a check started from the button fails at once,
/// which the button reports with the failed-check text until the screen is shown again.
/// Main thread.
class UpdatesPanelModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed)
    /// The check button's text.
    Q_PROPERTY(QString updateStatusText READ updateStatusText NOTIFY changed)
    /// "Current version: 1.2.0".
    Q_PROPERTY(QString currentVersionText READ currentVersionText NOTIFY changed)
    /// The line under the automatic-check switch.
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY changed)

public:
    explicit UpdatesPanelModel(QObject* parent = nullptr);
    UpdatesPanelModel(Settings& settings, QString version, QObject* parent = nullptr);

    bool isChecking() const { return false; }
    QString updateStatusText() const;
    QString currentVersionText() const;
    QString lastCheckedText() const;

    /// Asks for a check now, for the user.
    Q_INVOKABLE void checkNow();

signals:
    void changed();

private:
    QPointer<Settings> m_settings;
    QString m_version;
    std::optional<QString> m_lastCheckError;
};

} // namespace zelvix
