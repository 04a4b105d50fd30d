#pragma once

#include "PrivateSystemBus.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QTemporaryDir>

namespace zelvix::test {

/// The system's real polkit daemon, run for one test on a private system bus with its own
/// policy and rules. It runs in a private mount namespace where folders of the test are
/// bound over polkit's action and rules folders, so the host's polkit files are neither
/// read nor written. Needs root (the namespace and polkit's own start both do). Stopped
/// when destroyed.
class TestPolkit
{
public:
    using RulesFile = QPair<QString, QByteArray>;

    /// `policy` is the action file to install (the daemon's own by default); `rules` are
    /// JavaScript rules files (name, text) standing in for what a desktop session would
    /// decide.
    explicit TestPolkit(QByteArray policy = installedPolicy(), QList<RulesFile> rules = {});
    ~TestPolkit();

    /// Starts the bus and polkit and waits until polkit owns its name.
    bool start();
    /// Ends polkit, as if it crashed; the bus stays.
    void stop();
    const PrivateSystemBus& bus() const { return m_bus; }

    /// The policy file the daemon is installed with.
    static QByteArray installedPolicy();
    /// Whether this run can start a polkit daemon of its own.
    static bool canRun();
    static constexpr const char* cannotRunReason =
        "a private polkit daemon needs root and /usr/lib/polkit-1/polkitd";

    /// One polkit, with the installed policy and no rules, shared by every test of the
    /// program that only needs the system's authority to answer as it would for root.
    static TestPolkit& shared();

private:
    PrivateSystemBus m_bus;
    QTemporaryDir m_folder;
    QProcess m_process;
};

} // namespace zelvix::test
