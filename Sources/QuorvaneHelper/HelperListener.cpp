#include "HelperListener.h"

#include "HelperConnectionHandler.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <system_error>
#include <thread>

namespace zelvix {

HelperListener::HelperListener(platform::PacketSocket listening, const HelperHost& host,
                               platform::ProcessInspector& inspector, HelperAuthority& authority,
                               std::chrono::milliseconds requestTimeLimit, HelperConnectionLimits limits)
    : m_listening(std::move(listening)), m_host(host), m_inspector(inspector), m_authority(authority),
      m_requestTimeLimit(requestTimeLimit), m_slots(limits), m_silent(requestTimeLimit, limits.silentTotal)
{
}

void HelperListener::resume()
{
    for (;;) {
        // The listening socket first, then every connection that has sent nothing yet.
        const std::vector<int> silent = m_silent.descriptors();
        std::vector<pollfd> watched;
        watched.reserve(silent.size() + 1);
        watched.push_back({m_listening.descriptor(), POLLIN, 0});
        for (const int fd : silent)
            watched.push_back({fd, POLLIN, 0});
        const int waited = ::poll(watched.data(), nfds_t(watched.size()),
                                  m_silent.nextDeadlineIn(std::chrono::steady_clock::now()));
        if (waited < 0 && errno != EINTR) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        std::vector<int> ready;
        std::vector<int> gone;
        for (size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents & POLLIN)
                ready.push_back(watched[i].fd);
            else if (watched[i].revents & (POLLHUP | POLLERR | POLLNVAL))
                gone.push_back(watched[i].fd);
        }
        // Those that spoke go to the slots before a new connection can push them out.
        for (AcceptedConnection& speaking : m_silent.take(ready, gone, std::chrono::steady_clock::now()))
            if (auto now = m_slots.offer(std::move(speaking)))
                startServing(std::move(*now));
        if (waited > 0 && (watched[0].revents & POLLIN))
            acceptOne();
    }
}

void HelperListener::acceptOne()
{
    platform::PacketSocket socket = m_listening.accept();
    if (!socket.isValid()) {
        // Out of descriptors or memory: let it pass instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return;
    }
    const auto credentials = socket.peerCredentials();
    if (!credentials)
        return;
    m_silent.add(AcceptedConnection{std::move(socket), credentials->uid, m_inspector.now(),
                                    std::chrono::steady_clock::now()});
}

void HelperListener::startServing(AcceptedConnection connection)
{
    const uid_t uid = connection.uid;
    try {
        std::thread([this, connection = std::move(connection)]() mutable { serveFrom(std::move(connection)); })
            .detach();
    } catch (const std::system_error&) {
        // No thread to be had: this connection is closed, and its slot goes to the next.
        std::fprintf(stderr, "com.zelvix.helper: no thread to serve a connection of uid %u\n", unsigned(uid));
        if (auto next = m_slots.finished(uid))
            startServing(std::move(*next));
    }
}

void HelperListener::serveFrom(AcceptedConnection connection)
{
    std::optional<AcceptedConnection> next = std::move(connection);
    while (next) {
        serve(*next);
        const uid_t uid = next->uid;
        next.reset();
        next = m_slots.finished(uid);
    }
}

void HelperListener::serve(AcceptedConnection& connection)
{
    auto admitted = m_delegate->shouldAcceptNewConnection(connection.socket, connection.acceptTime);
    if (admitted)
        HelperConnectionHandler(std::move(connection.socket), std::move(*admitted), m_delegate->peerCheck(),
                                m_host, m_authority)
            .run(connection.acceptedAt + m_requestTimeLimit, m_requestTimeLimit);
    connection.socket.close();
}

} // namespace zelvix
