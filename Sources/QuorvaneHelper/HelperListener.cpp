#include "HelperListener.h"

#include "HelperConnectionHandler.h"

#include <chrono>
#include <thread>

namespace zelvix {

HelperListener::HelperListener(platform::PacketSocket listening, const HelperHost& host,
                               platform::ProcessInspector& inspector, HelperAuthority& authority)
    : m_listening(std::move(listening)), m_host(host), m_inspector(inspector), m_authority(authority)
{
}

void HelperListener::resume()
{
    for (;;) {
        m_slots.acquire();
        platform::PacketSocket connection = m_listening.accept();
        if (!connection.isValid()) {
            m_slots.release();
            // Out of descriptors or memory: let it pass instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        const quint64 acceptTime = m_inspector.now();
        std::thread([this, connection = std::move(connection), acceptTime]() mutable {
            auto admitted = m_delegate->shouldAcceptNewConnection(connection, acceptTime);
            if (admitted)
                HelperConnectionHandler(std::move(connection), std::move(*admitted), m_delegate->peerCheck(),
                                        m_host, m_authority)
                    .run();
            connection.close();
            m_slots.release();
        }).detach();
    }
}

} // namespace zelvix
