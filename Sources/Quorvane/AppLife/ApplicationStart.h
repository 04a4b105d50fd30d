#pragma once

namespace zelvix {

namespace platform {
class SessionInstance;
}

/// How a program that shows the application's window starts it, the same way each time: the
/// process hardened and set up before the application object exists, then the object named
/// and kept alive in the tray.
namespace ApplicationStart {

/// Before `QApplication` exists: closes the roads to foreign code, prefers the X11 platform
/// (the popup places its own window at the tray icon, which Wayland forbids) unless the user
/// chose one, and picks the render settings.
void prepareProcess(int& argc, char** argv);

/// Once `QApplication` exists: names the application, keeps it running when its last
/// window closes (it lives in the tray) and leaves Qt's global pool to painting.
void configure();

enum class SessionOutcome {
    /// This launch is the session's one copy (or there is no session to be unique in): run.
    run,
    /// The running copy was asked to open its window: end with success.
    handedOver,
    /// A copy holds the session but does not answer (hung): end with failure rather than run
    /// everything twice.
    holderSilent,
};

/// Takes the session for this launch or hands over to the copy that has it. A copy that ends
/// while it is being asked leaves the name free, and this launch takes it.
SessionOutcome takeSessionOrHandOver(platform::SessionInstance& instance);

} // namespace ApplicationStart

} // namespace zelvix
