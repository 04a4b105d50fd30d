/*
 * Decides whether a process may be soft-reset, and recognises developer tools, desktop components
 * and this program's own processes. isSafeToSoftReset() combines the caller's permission, the pid,
 * the name patterns and a walk up the parent chain in search of a terminal. isOwnProcess() and
 * queryIsListeningOnPort() answer separate questions and take no part in that decision. The
 * overloads without a table use the system's process table.
 */
#include "monitoring/SmartProcessGuardian.h"

#include "monitoring/ListeningPortCache.h"
#include "ListeningSocketReader.h"
#include "ProcessTable.h"

#include <QFileInfo>

#include <unistd.h>

namespace zelvix {

const QStringList& SmartProcessGuardian::builtInProtectedPatterns()
{
    // The length of an entry sets how loosely it matches: those under four characters, such as
    // "go" or "gh", must equal a whole part of the name, while longer ones match anywhere in it.
    // New entries must be lower-case, since they are compared without conversion.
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
    // Searched for as fragments of the lower-cased executable path, so a directory name can match
    // as well as the file name.
    static const QStringList patterns = {"terminal", "iterm",   "terminus", "warp",    "alacritty",
                                         "kitty",    "wezterm", "hyper",    "ghostty", "tabby"};
    return patterns;
}

const QStringList& SmartProcessGuardian::desktopCriticalProcessNames()
{
    // Compared as whole names after lower-casing the process name, so an entry containing a
    // capital would never match.
    static const QStringList names = {
        "gnome-shell",        "kwin_wayland", "kwin_x11",       "mutter",      "weston",      "sway",
        "plasmashell",        "xorg",         "xwayland",       "systemd",     "dbus-daemon", "dbus-broker",
        "dbus-broker-launch", "pipewire",     "pipewire-pulse", "wireplumber", "pulseaudio",
    };
    return names;
}

const QStringList& SmartProcessGuardian::ownExecutableNames()
{
    // Unlike the other lists, this one is compared with case.
    static const QStringList names = {"Quorvane", "QuorvaneHelper"};
    return names;
}

namespace {

bool isNameSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
           c == QLatin1Char(' ') || c == QLatin1Char(':');
}

/// `matchesPattern` on a lower-cased name and a lower-cased, trimmed pattern: a list of
/// patterns is matched against one name without lower-casing either again.
bool matchesLowered(QStringView n, QStringView p)
{
    // Every name starts with the empty string and contains it, so a blank custom pattern would
    // otherwise protect all processes.
    if (p.isEmpty())
        return false;
    if (n == p)
        return true;
    // The length check keeps both neighbour lookups below within the name. These tests also settle
    // short patterns that contain a separator themselves, which the split further down cannot
    // find: "a-b" in "a-b-c".
    if (n.size() > p.size()) {
        if (n.startsWith(p)) {
            const QChar next = n.at(p.size());
            if (next == QLatin1Char('.') || next == QLatin1Char('-') || next == QLatin1Char('_'))
                return true;
        }
        if (n.endsWith(p)) {
            const QChar before = n.at(n.size() - p.size() - 1);
            if (before == QLatin1Char('-') || before == QLatin1Char('_'))
                return true;
        }
    }
    // Short patterns would hit too many names as plain substrings, so the name is split at
    // separators and each part compared: "go" matches "my go tool" but not "mongod".
    if (p.size() < 4) {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= n.size(); ++i) {
            // The loop runs one step past the last character so that the final part, which no
            // separator ends, is compared too.
            if (i == n.size() || isNameSeparator(n.at(i))) {
                if (n.sliced(start, i - start) == p)
                    return true;
                start = i + 1;
            }
        }
        return false;
    }
    // From four characters on, any position counts: "node" also matches "mynodeapp".
    return n.contains(p);
}

} // namespace

bool SmartProcessGuardian::matchesPattern(const QString& processName, const QString& pattern)
{
    return matchesLowered(processName.toLower(), pattern.toLower().trimmed());
}

bool SmartProcessGuardian::isDesktopCriticalProcess(const QString& name)
{
    return desktopCriticalProcessNames().contains(name.toLower());
}

bool SmartProcessGuardian::isProtectedDeveloperProcess(const QString& name,
                                                       const QStringList& userCustomPatterns)
{
    // Lower-cased once here, because the name is tested against the whole list of patterns.
    const QString lower = name.toLower();
    // The built-in patterns are written lower-case and trimmed.
    for (const QString& pattern : builtInProtectedPatterns())
        if (matchesLowered(lower, pattern))
            return true;
    for (const QString& pattern : userCustomPatterns)
        if (matchesLowered(lower, pattern.toLower().trimmed()))
            return true;
    return desktopCriticalProcessNames().contains(lower);
}

bool SmartProcessGuardian::isOwnProcess(qint32 pid, const QString& name,
                                        const std::optional<QString>& executablePath)
{
    if (pid == qint32(::getpid()))
        return true;
    if (ownExecutableNames().contains(name))
        return true;
    // The file name from the path catches a process that reports a different name.
    return executablePath && ownExecutableNames().contains(QFileInfo(*executablePath).fileName());
}

std::optional<QString> SmartProcessGuardian::queryProcessExecutablePath(qint32 pid,
                                                                        platform::ProcessTable& table)
{
    if (pid <= 0)
        return std::nullopt;
    auto path = table.executablePath(pid);
    // An empty path is treated like an unreadable one, so callers have a single case to handle.
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> SmartProcessGuardian::queryProcessExecutablePath(qint32 pid)
{
    return queryProcessExecutablePath(pid, platform::ProcessTable::system());
}

SmartProcessGuardian::AncestorStep SmartProcessGuardian::ancestorStep(qint32 pid,
                                                                      platform::ProcessTable& table)
{
    // An unreadable path does not end the search; the step goes on to the parent.
    if (const auto path = queryProcessExecutablePath(pid, table)) {
        const QString lower = path->toLower();
        for (const QString& fragment : terminalProcessPatterns())
            if (lower.contains(fragment))
                return {true, std::nullopt};
    }
    const auto parent = table.parentPid(pid);
    // A process listed as its own parent ends the chain like a missing parent does, instead of
    // being visited again until the depth limit.
    if (!parent || *parent == pid)
        return {};
    return {false, *parent};
}

bool SmartProcessGuardian::isTerminalChild(qint32 parentPid, const std::function<AncestorStep(qint32)>& step)
{
    qint32 pid = parentPid;
    // The depth limit ends the walk even if the parent links form a loop, and pids below 2 are
    // never examined. If 500 has parent 400 and 400 runs a terminal, the first step yields 400 and
    // the second returns true.
    for (int depth = 0; depth < maximumAncestorDepth && pid >= 2; ++depth) {
        const AncestorStep here = step(pid);
        if (here.runsTerminal)
            return true;
        if (!here.parentPid)
            break;
        pid = *here.parentPid;
    }
    // A chain that breaks off or reaches the limit counts as having no terminal.
    return false;
}

bool SmartProcessGuardian::isTerminalChild(qint32 parentPid, platform::ProcessTable& table)
{
    return isTerminalChild(parentPid, [&table](qint32 pid) { return ancestorStep(pid, table); });
}

bool SmartProcessGuardian::isTerminalChild(qint32 parentPid)
{
    return isTerminalChild(parentPid, platform::ProcessTable::system());
}

bool SmartProcessGuardian::queryIsListeningOnPort(qint32 pid)
{
    // One cache serves all callers and is created on the first query.
    static ListeningPortCache cache(platform::ListeningSocketReader::system());
    return cache.isListening(pid);
}

bool SmartProcessGuardian::isSafeToSoftReset(qint32 pid, const QString& name, qint32 parentPid,
                                             bool canTerminate, const QStringList& userCustomPatterns,
                                             platform::ProcessTable& table)
{
    // The cheap tests come first, so the parent walk, which queries the process table at each
    // step, runs only for a process that passed them. Pid 1 and anything lower is refused.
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
