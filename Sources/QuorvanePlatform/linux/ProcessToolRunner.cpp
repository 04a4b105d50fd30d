#include "ProcessToolRunner.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelvix::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr qsizetype kReadChunk = 64 * 1024;
// A tool that exited may have left a child writing to our pipe; stop reading after this.
constexpr qsizetype kDrainAfterExitLimit = 4 * 1024 * 1024;

QString errorText(int error)
{
    // strerrordesc_np is the untranslated English text, whatever the locale.
    if (const char* text = strerrordesc_np(error))
        return QString::fromUtf8(text);
    return QStringLiteral("Unknown error %1").arg(error);
}

/// Owns one file descriptor.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

struct Pipe
{
    Descriptor readEnd;
    Descriptor writeEnd;

    bool open()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        readEnd.reset(fds[0]);
        writeEnd.reset(fds[1]);
        return true;
    }
};

/// Blocks SIGPIPE in the calling thread while a run writes to a child's standard input,
/// so a tool that exits without reading gives EPIPE instead of ending our process.
class SigpipeGuard
{
public:
    SigpipeGuard()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, &m_previous);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;
    ~SigpipeGuard()
    {
        if (m_raised && !m_wasPending) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGPIPE);
            const timespec noWait{};
            while (sigtimedwait(&set, nullptr, &noWait) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }

    void noteBrokenPipe() { m_raised = true; }

private:
    sigset_t m_previous;
    bool m_wasPending = false;
    bool m_raised = false;
};

/// Reads what is available now. Returns false at end of file or on an error.
bool readAvailable(Descriptor& fd, QByteArray& into, qsizetype limit)
{
    qsizetype readNow = 0;
    while (readNow < limit) {
        const qsizetype before = into.size();
        into.resize(before + kReadChunk);
        const ssize_t n = ::read(fd.get(), into.data() + before, size_t(kReadChunk));
        into.resize(before + (n > 0 ? qsizetype(n) : 0));
        if (n > 0) {
            readNow += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        fd.reset();
        return false;
    }
    return true;
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

bool hasExited(pid_t pid)
{
    siginfo_t info{};
    int rc;
    do {
        rc = ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    } while (rc == -1 && errno == EINTR);
    // ECHILD: someone else reaped it (SIGCHLD ignored): it is gone either way.
    return (rc == 0 && info.si_pid == pid) || (rc == -1 && errno == ECHILD);
}

/// Starts the child with its standard streams on the given descriptors.
int spawn(const ToolRequest& request, int stdinFd, int stdoutFd, int stderrFd, pid_t& pid)
{
    const QByteArray path = QFile::encodeName(request.executable);
    std::vector<QByteArray> arguments{path};
    for (const QString& argument : request.arguments)
        arguments.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(request.workingDirectory);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    if (!directory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());
    // Descriptors other threads opened without O_CLOEXEC must not leak into the tool.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGTSTP,
                       SIGTTIN, SIGTTOU})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    const int error = ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

ToolResult ProcessToolRunner::run(const ToolRequest& request)
{
    ToolResult result;
    if (request.executable.isEmpty()) {
        result.launchError = errorText(ENOENT);
        return result;
    }

    Pipe input;
    Pipe output;
    Pipe error;
    if (!input.open() || !output.open() || (!request.mergeOutput && !error.open())) {
        result.launchError = errorText(errno);
        return result;
    }

    SigpipeGuard sigpipeGuard;
    pid_t pid = -1;
    const int spawnError = spawn(request, input.readEnd.get(), output.writeEnd.get(),
                                 request.mergeOutput ? output.writeEnd.get() : error.writeEnd.get(), pid);
    input.readEnd.reset();
    output.writeEnd.reset();
    error.writeEnd.reset();
    if (spawnError != 0) {
        result.launchError = errorText(spawnError);
        return result;
    }

    Descriptor& stdinFd = input.writeEnd;
    Descriptor& stdoutFd = output.readEnd;
    Descriptor& stderrFd = error.readEnd;
    setNonBlocking(stdinFd.get());
    setNonBlocking(stdoutFd.get());
    if (stderrFd.isOpen())
        setNonBlocking(stderrFd.get());
    if (request.standardInput.isEmpty())
        stdinFd.reset();
    qsizetype inputWritten = 0;

    // Wakes the poll the moment the child exits; without it we look every few milliseconds.
    Descriptor exitFd(int(::syscall(SYS_pidfd_open, pid, 0)));

    const bool unlimited = request.timeout.count() <= 0;
    Clock::time_point deadline = Clock::now() + request.timeout;
    int pollError = 0;
    for (;;) {
        std::vector<pollfd> fds;
        if (stdoutFd.isOpen())
            fds.push_back({stdoutFd.get(), POLLIN, 0});
        if (stderrFd.isOpen())
            fds.push_back({stderrFd.get(), POLLIN, 0});
        if (stdinFd.isOpen())
            fds.push_back({stdinFd.get(), POLLOUT, 0});
        if (exitFd.isOpen())
            fds.push_back({exitFd.get(), POLLIN, 0});

        int waitMs = -1;
        if (!unlimited) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            waitMs = int(std::max<std::chrono::milliseconds::rep>(0, std::min<std::chrono::milliseconds::rep>(
                                                                            left.count(), 24 * 3600 * 1000)));
        }
        if (!exitFd.isOpen())
            waitMs = waitMs < 0 ? 10 : std::min(waitMs, 10);
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), waitMs);
        if (ready < 0 && errno != EINTR) {
            // Cannot watch the tool any more: stop it rather than leave it unobserved.
            pollError = errno;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            break;
        }

        if (ready > 0) {
            for (const pollfd& entry : fds) {
                if (entry.revents == 0)
                    continue;
                if (entry.fd == stdoutFd.get())
                    readAvailable(stdoutFd, result.standardOutput, kReadChunk * 16);
                else if (entry.fd == stderrFd.get())
                    readAvailable(stderrFd, result.standardError, kReadChunk * 16);
                else if (entry.fd == stdinFd.get()) {
                    const ssize_t n = ::write(stdinFd.get(), request.standardInput.constData() + inputWritten,
                                              size_t(request.standardInput.size() - inputWritten));
                    if (n > 0)
                        inputWritten += n;
                    else if (n < 0 && errno == EPIPE)
                        sigpipeGuard.noteBrokenPipe();
                    // A tool that stops reading gets no more; its output still counts.
                    if ((n < 0 && errno != EAGAIN && errno != EINTR) || inputWritten == request.standardInput.size())
                        stdinFd.reset();
                }
            }
        }

        if (hasExited(pid)) {
            // Everything the tool wrote before exiting is in the pipes now.
            if (stdoutFd.isOpen())
                readAvailable(stdoutFd, result.standardOutput, kDrainAfterExitLimit);
            if (stderrFd.isOpen())
                readAvailable(stderrFd, result.standardError, kDrainAfterExitLimit);
            break;
        }
        if (!unlimited && Clock::now() >= deadline) {
            if (request.atTimeout == ToolTimeoutAction::terminate && !result.timedOut) {
                // Ask first and keep reading: what the tool writes as it ends still counts.
                // The child is not reaped before the loop ends, so its pid cannot be reused.
                ::kill(-pid, SIGTERM);
                ::kill(pid, SIGTERM);
                result.timedOut = true;
                deadline = Clock::now() + request.terminationGrace;
                continue;
            }
            // The tool leads its own process group: take down whatever it started too.
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            result.timedOut = true;
            if (request.atTimeout == ToolTimeoutAction::terminate) {
                // The kill is certain to end it: read on to its exit.
                deadline = Clock::now() + std::chrono::hours(24);
                continue;
            }
            break;
        }
    }

    stdinFd.reset();
    stdoutFd.reset();
    stderrFd.reset();

    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(pid, &status, 0);
    } while (reaped == -1 && errno == EINTR);

    if (result.timedOut && request.atTimeout == ToolTimeoutAction::kill) {
        result.launchError = QStringLiteral("timed out");
        return result;
    }
    if (pollError != 0) {
        result.launchError = errorText(pollError);
        return result;
    }
    result.launched = true;
    if (reaped == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (reaped == pid && WIFSIGNALED(status)) {
        result.crashed = true;
        result.terminationSignal = WTERMSIG(status);
    }
    return result;
}

ToolRunner& ToolRunner::system()
{
    static ProcessToolRunner runner;
    return runner;
}

} // namespace zelvix::platform
