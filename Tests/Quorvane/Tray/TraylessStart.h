#pragma once

#include "QuorvaneApp.h"
#include "preferences/Settings.h"

#include <QQuickView>

#include <gtest/gtest.h>

namespace zelvix::test {

/// Shows `app` past the first-run screens where no tray runs yet, and checks that the window
/// is then an ordinary one on screen, the only way in.
inline void showWithoutTray(ZelvixApp& app)
{
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    app.show();
    EXPECT_EQ(app.trayIcon(), nullptr);
    ASSERT_NE(app.popup(), nullptr) << "without a tray the window is open from the start";
    EXPECT_EQ(app.popup()->flags() & Qt::WindowType_Mask, Qt::Window) << "an ordinary window, not a popup";
}

} // namespace zelvix::test
