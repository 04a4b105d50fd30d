#pragma once

// A machine with thousands of processes and sockets, made by a benchmark or test itself: children
// forked before any thread starts, each named, a seeded few of them holding loopback sockets
// (TCP listeners and connections both of whose ends the holder keeps, UDP sockets bound and
// connected, over IPv4 and IPv6), the holders' shares skewed as on a desktop where a browser
// holds most. Every child waits on a pipe its parent holds; when the parent closes it, or dies,
// the children leave, and the destructor reaps them all. Nothing leaves loopback.

#include <algorithm>
#include <random>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvix::testing {

/// What was planted, for the rows' labels.
struct PlantedShape
{
    int processes = 0;
    int sockets = 0;
    int holders = 0;
    int largestHolding = 0;
};

class PlantedProcesses
{
public:
    /// Forks `processes` children and spreads `sockets` loopback sockets among a tenth of
    /// them (one at least), by `seed`. Call before any thread starts: the children run only
    /// system calls, as a forked copy of a threaded process may.
    PlantedProcesses(int processes, int sockets, unsigned seed)
    {
        if (processes <= 0 || ::pipe2(m_ready, O_CLOEXEC) != 0 || ::pipe2(m_release, O_CLOEXEC) != 0)
            return;
        const std::vector<int> holdings = spread(processes, sockets, seed);
        m_ipv6 = ipv6Loopback();
        std::mt19937 kinds(seed + 1);
        for (int child = 0; child < processes; ++child) {
            const unsigned kindSeed = unsigned(kinds());
            const pid_t pid = ::fork();
            if (pid < 0)
                break;
            if (pid == 0)
                runChild(child, holdings[std::size_t(child)], kindSeed);
            m_children.push_back(pid);
        }
        ::close(m_ready[1]);
        ::close(m_release[0]);
        m_ready[1] = m_release[0] = -1;
        // Each child says it is ready with one byte: 1 with all its sockets, 0 short of some.
        int complete = 0;
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            char byte = 0;
            if (::read(m_ready[0], &byte, 1) != 1)
                break;
            complete += byte == 1;
        }
        m_shape.processes = int(m_children.size());
        m_complete = complete == int(m_children.size());
        for (int held : holdings) {
            m_shape.sockets += held;
            m_shape.holders += held > 0;
            m_shape.largestHolding = std::max(m_shape.largestHolding, held);
        }
    }

    ~PlantedProcesses()
    {
        for (int fd : {m_ready[0], m_ready[1], m_release[0], m_release[1]})
            if (fd >= 0)
                ::close(fd);
        for (pid_t pid : m_children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }

    PlantedProcesses(const PlantedProcesses&) = delete;
    PlantedProcesses& operator=(const PlantedProcesses&) = delete;

    const PlantedShape& shape() const { return m_shape; }
    /// Every child made all the sockets it was given.
    bool complete() const { return m_complete; }
    const std::vector<pid_t>& children() const { return m_children; }

private:
    /// Sockets per child: the first tenth hold them, the n-th holder's share falling as 1/n.
    static std::vector<int> spread(int processes, int sockets, unsigned seed)
    {
        std::vector<int> holdings(std::size_t(processes), 0);
        const int holders = std::max(1, processes / 10);
        std::vector<double> weights;
        for (int i = 0; i < holders; ++i)
            weights.push_back(1.0 / (i + 1));
        std::mt19937 random(seed);
        std::discrete_distribution<int> pick(weights.begin(), weights.end());
        for (int i = 0; i < sockets; ++i)
            ++holdings[std::size_t(pick(random))];
        std::shuffle(holdings.begin(), holdings.end(), random);
        return holdings;
    }

public:
    /// The name child `index` gives itself ("planted-12"), written without the C library's
    /// formatting, which a forked copy of a threaded process may not call.
    struct Name
    {
        char name[16];
    };
    static Name nameOf(int index)
    {
        Name made{"planted-"};
        char digits[12];
        int count = 0;
        do {
            digits[count++] = char('0' + index % 10);
            index /= 10;
        } while (index > 0 && count < 7);
        for (int i = 0; i < count; ++i)
            made.name[8 + i] = digits[count - 1 - i];
        made.name[8 + count] = '\0';
        return made;
    }

private:
    static bool bindLoopback(int fd, bool ipv6)
    {
        sockaddr_in6 six{};
        sockaddr_in four{};
        six.sin6_family = AF_INET6;
        six.sin6_addr = in6addr_loopback;
        four.sin_family = AF_INET;
        four.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ipv6 ? ::bind(fd, reinterpret_cast<sockaddr*>(&six), sizeof six) == 0
                    : ::bind(fd, reinterpret_cast<sockaddr*>(&four), sizeof four) == 0;
    }

    /// Whether this machine has the IPv6 loopback address (a container may have none).
    static bool ipv6Loopback()
    {
        const int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const bool bound = fd >= 0 && bindLoopback(fd, true);
        if (fd >= 0)
            ::close(fd);
        return bound;
    }

    static bool connectToOwn(int fd, int to)
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        return ::getsockname(to, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
               ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    }

    /// A child's life: name itself, make its sockets, say so, hold them until released.
    [[noreturn]] void runChild(int index, int sockets, unsigned kindSeed)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(m_ready[0]);
        ::close(m_release[1]);
        ::prctl(PR_SET_NAME, nameOf(index).name);
        int made = 0;
        bool failed = false;
        const auto count = [&](int fd) {
            failed = failed || fd < 0;
            made += fd >= 0;
            return fd;
        };
        std::minstd_rand random(kindSeed);
        int listeners[2] = {-1, -1};
        while (made < sockets && !failed) {
            const bool ipv6 = m_ipv6 && random() % 4 == 0;
            const int kind = int(random() % 4);
            int& listener = listeners[ipv6];
            if (listener < 0) {
                const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
                if (fd >= 0 && (!bindLoopback(fd, ipv6) || ::listen(fd, 4096) != 0)) {
                    ::close(fd);
                    count(-1);
                    break;
                }
                listener = count(fd);
            } else if (kind <= 1 && sockets - made >= 2) {
                // A connection both of whose ends this child holds.
                const int client = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
                if (client < 0 || !connectToOwn(client, listener)) {
                    count(-1);
                    break;
                }
                count(client);
                count(::accept(listener, nullptr, nullptr));
            } else {
                const int fd = count(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM, 0));
                if (fd >= 0 && !bindLoopback(fd, ipv6))
                    failed = true;
                else if (fd >= 0 && kind == 3 && !connectToOwn(fd, fd))
                    failed = true; // a datagram socket connected to itself: a peer on loopback
            }
        }
        const char byte = failed ? 0 : 1;
        (void)!::write(m_ready[1], &byte, 1);
        char ignored = 0;
        while (::read(m_release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }

    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    std::vector<pid_t> m_children;
    PlantedShape m_shape;
    bool m_complete = false;
    bool m_ipv6 = false;
};

} // namespace zelvix::testing
