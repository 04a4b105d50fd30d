#pragma once

#include <QObject>

namespace zelvix::platform {

/// The one running copy of the application in a login session. The first launch holds the
/// session's name for the application and hears every later launch; a later launch finds that
/// copy and asks it to show itself instead of starting a second one. Main thread.
class SessionInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        /// This process holds the name: it is the session's copy.
        primary,
        /// Another process holds it: hand over with `activatePrimary()` and end.
        secondary,
        /// There is no session to be unique in (no session bus): run on its own.
        alone,
    };

    using QObject::QObject;
    ~SessionInstance() override = default;

    /// Asks for the session's name; blocking, answered by the session at once. The answer
    /// stays: a second call claims nothing new.
    virtual Role claim() = 0;
    /// As a secondary: asks the copy that holds the name to open its window; true when it
    /// answered. False when it went away meanwhile (then `claim()` again may win the name).
    virtual bool activatePrimary() = 0;

    /// As the primary: gives the name up, so that a program this one starts in its place (an
    /// update's relaunch) can take it; `claim()` takes it back when that start failed. True
    /// when the name was held.
    virtual bool release() = 0;

    /// The application's own, on the session bus under the desktop entry's name: one per
    /// process, made on first use, claiming nothing until asked.
    static SessionInstance& application();

signals:
    /// As the primary: a later launch asked for the window.
    void activationRequested();
};

} // namespace zelvix::platform
