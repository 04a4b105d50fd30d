#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class MenuBarView;

/// What the menu-bar window gives the screens that hand it back (`menuBar.flow`): the welcome
/// screen's end, the helper-installation step's answers and the settings screen's callbacks.
/// Every operation is the window state's own under the same name; which screen shows stays
/// the window state's.
class MenuBarScreenFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through MenuBarView.flow")

public:
    explicit MenuBarScreenFlow(MenuBarView& owner);

    /// `MenuBarView::finishWelcome`.
    Q_INVOKABLE void finishWelcome();
    /// `MenuBarView::grantOnboarding`.
    Q_INVOKABLE void grantOnboarding();
    /// `MenuBarView::skipOnboarding`.
    Q_INVOKABLE void skipOnboarding();
    /// `MenuBarView::closeSettings`.
    Q_INVOKABLE void closeSettings();
    /// `MenuBarView::requestOnboardingFromSettings`.
    Q_INVOKABLE void requestOnboardingFromSettings();

private:
    MenuBarView& m_owner;
};

} // namespace zelvix
