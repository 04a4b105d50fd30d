#include "QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

// The handler may only write to the pipe: everything else waits for the event loop.
int g_writeEnd = -1;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

struct Pipe
{
    int readEnd = -1;
    std::function<void()> onQuit;
    QSocketNotifier* notifier = nullptr;
};

Pipe& pipeState()
{
    static Pipe state;
    return state;
}

} // namespace

void QuitSignals::install(std::function<void()> onQuit)
{
    Pipe& state = pipeState();
    state.onQuit = std::move(onQuit);
    if (state.notifier)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    state.readEnd = ends[0];
    g_writeEnd = ends[1];
    state.notifier = new QSocketNotifier(state.readEnd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(state.notifier, &QSocketNotifier::activated, [] {
        Pipe& current = pipeState();
        char bytes[64];
        while (::read(current.readEnd, bytes, sizeof bytes) > 0) {
        }
        if (current.onQuit)
            current.onQuit();
    });
    struct sigaction action
    {
    };
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace zelvix::platform
