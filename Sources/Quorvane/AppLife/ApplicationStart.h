#pragma once

#include <QStringList>

namespace zelvix {

class ZelvixApp;

/// How a program that shows the application's window starts it, the same way each time: the
/// process hardened and set up before the application object exists, then the object named
/// and kept alive in the tray, then the tray (or the design-system gallery) shown.
namespace ApplicationStart {

/// Before `QApplication` exists: closes the roads to foreign code, prefers the X11 platform
/// (the popup places its own window at the tray icon, which Wayland forbids) unless the user
/// chose one, and picks the render settings.
void prepareProcess(int& argc, char** argv);

/// Once `QApplication` exists: names the application and keeps it running when its last
/// window closes (it lives in the tray).
void configure();

/// Shows the gallery when `arguments` ask for it ("--gallery"), otherwise the tray icon and
/// the start-up sequence.
void show(ZelvixApp& app, const QStringList& arguments);

} // namespace ApplicationStart

} // namespace zelvix
