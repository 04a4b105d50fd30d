// A plain program that speaks the helper link's wire format once: it connects to a socket,
// sends one packet and reports what came back. Tests run copies of it as "another program"
// and under loader variables. Built without sanitizers so that it starts like any program.
//
// HelperProbe SOCKET PACKET [TIMEOUT_MS]
// Prints the reply on standard output. Exit status: 0 a reply came, 3 the daemon closed
// the connection without one, 4 nothing came in time, 2 no connection.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    const int timeout = argc > 3 ? std::atoi(argv[3]) : 5000;
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
        return 2;
    if (::send(fd, argv[2], std::strlen(argv[2]), MSG_NOSIGNAL) < 0)
        return 3;
    pollfd waiter{fd, POLLIN, 0};
    if (::poll(&waiter, 1, timeout) <= 0)
        return 4;
    char buffer[70000];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
        return 3;
    std::fwrite(buffer, 1, size_t(n), stdout);
    return 0;
}
