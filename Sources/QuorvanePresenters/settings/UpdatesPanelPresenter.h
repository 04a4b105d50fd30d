#pragma once

#include "updater/UpdateInstaller.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace zelvix {

/// The texts of the settings screen's updates panel. Pure functions; any thread. Texts are
/// in the interface language; the last-check date follows the system's locale.
class UpdatesPanelPresenter
{
public:
    /// The check button's text, by the first rule that applies: checking; an available
    /// update's version; a failed check; otherwise "Check now".
    static QString updateStatusText(bool isChecking, const std::optional<QString>& availableVersion,
                                    const std::optional<QString>& lastCheckError);
    /// "Last checked: <date>" in medium date and short time style, or "Never checked".
    static QString lastCheckedText(const std::optional<QDateTime>& lastCheck,
                                   const QLocale& locale = QLocale::system());
    /// "Current version: <version>".
    static QString currentVersionText(const QString& version);
    /// The install row's text for the installer's phase: the failure's own text while
    /// failed, nothing while idle or done.
    static QString installText(UpdateInstaller::Phase phase, const QString& failure);
};

} // namespace zelvix
