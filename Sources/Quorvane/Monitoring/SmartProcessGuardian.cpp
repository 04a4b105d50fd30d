/*
 * Decides whether a process may be soft-reset, from its name, its pid and its chain of parents.
 * isSafeToSoftReset() joins the tests: the name must match no protected pattern or desktop name,
 * and no ancestor may run from a terminal's path. The ancestor walk goes through a ProcessTable,
 * which callers can pass in; the shorter overloads use the system's table. isOwnProcess() and
 * queryIsListeningOnPort() answer separate questions and take no part in that decision.
 */
#include "SmartProcessGuardian.h"

#include "ListeningPortCache.h"
#include "ListeningSocketReader.h"
#include "ProcessTable.h"

#include <QFileInfo>

#include <unistd.h>

namespace zelvix {

const QStringList& SmartProcessGuardian::builtInProtectedPatterns()
{
    // The length of an entry sets its reach in matchesPattern(). Those under four characters, such
    // as "go", must be a whole piece of the name, while longer ones match anywhere inside it, so
    // "make" alone would also cover "cmake".
    static const QStringList patterns = {
        "claude",      "agy",      "gemini-cli", "ollama",     "llama",       "mlx_lm",      "lm-studio",
        "lmstudio",    "jan",      "gpt4all",    "alpaca",     "python",      "python3",     "uvicorn",
        "fastapi",     "jupyter",  "ipython",    "torchrun",   "accelerate",  "huggingface", "node",
        "npm",         "npx",      "bun",        "deno",       "vite",        "webpack",     "next-server",
        "ts-node",     "tsx",      "pnpm",       "yarn",       "cargo",       "rustc",       "go",
        "swift",       "swiftc",   "xcodebuild", "make",       "cmake",       "ninja",       "gradle",
        "maven",       "docker",   "dockerd",    "containerd", "colima",      "orbstack",    "podman",
        "nerdctl",     "lima",     "ssh",        "ssh-agent",  "gpg-agent",   "1password",   "bitwarden",
        "keybase",     "sshd",     "zsh",        "bash",       "fish",        "nu",          "pwsh",
        "elvish",      "tcsh",     "brew",       "git",        "gh",          "rbenv",       "pyenv",
        "nvm",         "asdf",     "mise",       "postgres",   "mysql",       "mongod",      "redis-server",
        "sqlite",      "rabbitmq", "kafka",      "agy-auto",   "agy-sidecar", "antigravity", "cursor-server",
        "code-server", "copilot",  "tabnine",
    };
    return patterns;
}

const QStringList& SmartProcessGuardian::terminalProcessPatterns()
{
    // These must stay lower case: isTerminalChild() lowers the path it searches but not the
    // fragments.
    static const QStringList patterns = {"terminal", "iterm",   "terminus", "warp",    "alacritty",
                                         "kitty",    "wezterm", "hyper",    "ghostty", "tabby"};
    return patterns;
}

const QStringList& SmartProcessGuardian::desktopCriticalProcessNames()
{
    // These must stay lower case as well, since only the process name is lowered before the
    // comparison.
    static const QStringList names = {
        "gnome-shell",        "kwin_wayland", "kwin_x11",       "mutter",      "weston",      "sway",
        "plasmashell",        "xorg",         "xwayland",       "systemd",     "dbus-daemon", "dbus-broker",
        "dbus-broker-launch", "pipewire",     "pipewire-pulse", "wireplumber", "pulseaudio",
    };
    return names;
}

const QStringList& SmartProcessGuardian::ownExecutableNames()
{
    static const QStringList names = {"Quorvane", "QuorvaneHelper"};
    return names;
}

bool SmartProcessGuardian::matchesPattern(const QString& processName, const QString& pattern)
{
    const QString p = pattern.toLower().trimmed();
    // A blank pattern has to stop here, because every string contains the empty string and one
    // blank custom entry would protect all processes.
    if (p.isEmpty())
        return false;
    const QString n = processName.toLower();
    if (n == p)
        return true;
    // The prefix and suffix tests matter for short patterns that hold a separator themselves:
    // "a-b" never equals a single piece below, yet it matches "a-b-helper" here.
    for (QChar separator : {QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('_')})
        if (n.startsWith(p + separator))
            return true;
    if (n.endsWith(QLatin1Char('-') + p) || n.endsWith(QLatin1Char('_') + p))
        return true;
    // Short patterns would hit too many names as plain substrings. "go" is compared with whole
    // pieces, so it matches "tool go" but not "mongod".
    if (p.size() < 4) {
        QString piece;
        for (QChar c : n) {
            if (c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.') ||
                c == QLatin1Char('/') || c == QLatin1Char(' ') || c == QLatin1Char(':')) {
                if (piece == p)
                    return true;
                piece.clear();
            } else {
                piece.append(c);
            }
        }
        // The last piece has no separator after it, so the loop has not compared it yet.
        return piece == p;
    }
    return n.contains(p);
}

bool SmartProcessGuardian::isDesktopCriticalProcess(const QString& name)
{
    // Whole names only: "systemd" is critical, but "systemd-helper" is not covered by this list.
    return desktopCriticalProcessNames().contains(name.toLower());
}

bool SmartProcessGuardian::isProtectedDeveloperProcess(const QString& name,
                                                       const QStringList& userCustomPatterns)
{
    for (const QString& pattern : builtInProtectedPatterns())
        if (matchesPattern(name, pattern))
            return true;
    for (const QString& pattern : userCustomPatterns)
        if (matchesPattern(name, pattern))
            return true;
    return isDesktopCriticalProcess(name);
}

bool SmartProcessGuardian::isOwnProcess(qint32 pid, const QString& name,
                                        const std::optional<QString>& executablePath)
{
    if (pid == qint32(::getpid()))
        return true;
    // Case counts here, unlike in the pattern tests. The path check below catches a process whose
    // reported name differs from its executable's file name.
    if (ownExecutableNames().contains(name))
        return true;
    return executablePath && ownExecutableNames().contains(QFileInfo(*executablePath).fileName());
}

std::optional<QString> SmartProcessGuardian::queryProcessExecutablePath(qint32 pid,
                                                                        platform::ProcessTable& table)
{
    if (pid <= 0)
        return std::nullopt;
    auto path = table.executablePath(pid);
    // An empty path becomes absent, so callers have a single case to handle for an unknown
    // executable.
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> SmartProcessGuardian::queryProcessExecutablePath(qint32 pid)
{
    return queryProcessExecutablePath(pid, platform::ProcessTable::system());
}

bool SmartProcessGuardian::isTerminalChild(qint32 parentPid, platform::ProcessTable& table)
{
    qint32 pid = parentPid;
    // Climbs from the parent towards the root and stops before pid 1. The depth limit also ends
    // the walk if parent links form a loop, which the self-parent test below would only catch for
    // a loop of one.
    for (int depth = 0; depth < maximumAncestorDepth && pid >= 2; ++depth) {
        // An ancestor without a readable path is passed over and the walk goes on to its parent.
        // The whole path is searched, so a folder such as "iTerm.app" counts too.
        if (const auto path = queryProcessExecutablePath(pid, table)) {
            const QString lower = path->toLower();
            for (const QString& fragment : terminalProcessPatterns())
                if (lower.contains(fragment))
                    return true;
        }
        const auto process = table.process(pid);
        if (!process || process->parentPid == pid)
            break;
        pid = process->parentPid;
    }
    return false;
}

bool SmartProcessGuardian::isTerminalChild(qint32 parentPid)
{
    return isTerminalChild(parentPid, platform::ProcessTable::system());
}

bool SmartProcessGuardian::queryIsListeningOnPort(qint32 pid)
{
    // Built on the first call and then shared by all later ones, so what the cache holds carries
    // over between queries.
    static ListeningPortCache cache(platform::ListeningSocketReader::system());
    return cache.isListening(pid);
}

bool SmartProcessGuardian::isSafeToSoftReset(qint32 pid, const QString& name, qint32 parentPid,
                                             bool canTerminate, const QStringList& userCustomPatterns,
                                             platform::ProcessTable& table)
{
    // The tests that need no process table come first, so the ancestor walk runs only for
    // processes that passed them. Pids 0, 1 and negative ones are refused whatever their name.
    if (!canTerminate || pid < 2 || isProtectedDeveloperProcess(name, userCustomPatterns))
        return false;
    return !isTerminalChild(parentPid, table);
}

bool SmartProcessGuardian::isSafeToSoftReset(qint32 pid, const QString& name, qint32 parentPid,
                                             bool canTerminate, const QStringList& userCustomPatterns)
{
    return isSafeToSoftReset(pid, name, parentPid, canTerminate, userCustomPatterns,
                             platform::ProcessTable::system());
}

} // namespace zelvix
