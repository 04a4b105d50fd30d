// A plain program that speaks the helper link's wire format: it connects to a socket and
// works through its steps, sending packets and reporting what came back. Tests run copies
// of it as "the application" or as another program, under loader variables and with
// libraries loaded between two requests. Built without sanitizers so that it starts and
// maps what any program does.
//
// HelperProbe [--dumpable] SOCKET STEP...
// A step is a packet to send, after which the probe waits for its reply, or
// "dlopen:PATH", which loads that library. Like the application, the probe makes itself
// not dumpable before it connects; --dumpable makes it dumpable instead (the kernel marks
// a program that its user may not read as not dumpable at exec).
// Prints each reply on its own line. Exit status: 0 every packet was answered, 3 the
// daemon closed the connection without a reply, 4 nothing came in time, 2 no connection,
// 5 a library could not be loaded.
//
// HelperProbe --hold N SOCKET
// Opens N connections and sends nothing on any of them; prints "connected N" once all are
// made and keeps them until its standard input ends. Exit status 0, or 2 when a connection
// could not be made.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int connectTo(const char* path)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
        return -1;
    return fd;
}

int holdSilentConnections(int count, const char* path)
{
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    for (int i = 0; i < count; ++i)
        if (connectTo(path) < 0)
            return 2;
    std::printf("connected %d\n", count);
    std::fflush(stdout);
    char buffer[64];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0)
        return holdSilentConnections(std::atoi(argv[2]), argv[3]);
    int first = 1;
    const bool dumpable = argc > 1 && std::strcmp(argv[1], "--dumpable") == 0;
    if (dumpable)
        ++first;
    if (argc < first + 2)
        return 64;
    ::prctl(PR_SET_DUMPABLE, dumpable ? 1 : 0, 0, 0, 0);

    const int fd = connectTo(argv[first]);
    if (fd < 0)
        return 2;
    static char buffer[70000];
    for (int i = first + 1; i < argc; ++i) {
        const char* step = argv[i];
        if (std::strncmp(step, "dlopen:", 7) == 0) {
            if (!::dlopen(step + 7, RTLD_NOW))
                return 5;
            continue;
        }
        if (::send(fd, step, std::strlen(step), MSG_NOSIGNAL) < 0)
            return 3;
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, 60000) <= 0)
            return 4;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return 3;
        std::fwrite(buffer, 1, size_t(n), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
