#pragma once

#include "PeerCredentials.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace zelvix::platform {

/// A local, connection-oriented socket that keeps message boundaries: one `send` is
/// one `receive` on the other end. Owns its descriptor (closed on destruction, never
/// inherited by child processes). Move-only. Blocking calls; use from worker threads.
class PacketSocket
{
public:
    enum class ReceiveStatus {
        packet,   ///< one whole packet arrived
        closed,   ///< the other end closed the connection (or sent an empty packet)
        timedOut, ///< nothing arrived in time
        oversize, ///< the packet was larger than allowed; its bytes are discarded
        failed,   ///< the socket failed
    };

    struct Received
    {
        ReceiveStatus status = ReceiveStatus::failed;
        QByteArray data;
        /// The sender's credentials as the kernel attached them; only when sender
        /// credentials were requested with `setReceivesSenderCredentials(true)`.
        std::optional<PeerCredentials> sender;
        /// The packet carried descriptors or other control data than credentials;
        /// any descriptors that arrived are already closed.
        bool carriedOtherControlData = false;
    };

    PacketSocket() = default;
    /// Takes ownership of an open socket descriptor.
    explicit PacketSocket(int descriptor);
    ~PacketSocket();
    PacketSocket(PacketSocket&& other) noexcept;
    PacketSocket& operator=(PacketSocket&& other) noexcept;
    PacketSocket(const PacketSocket&) = delete;
    PacketSocket& operator=(const PacketSocket&) = delete;

    /// Connects to the listening socket at `path`; an invalid socket on failure.
    static PacketSocket connectTo(const QString& path, QString* error = nullptr);
    /// Binds and listens at `path`, replacing a stale socket file left there (never any
    /// other kind of file). Sender credentials are requested on the listening socket,
    /// so every accepted connection carries them from its first packet on.
    static PacketSocket listenAt(const QString& path, int backlog, QString* error = nullptr);

    bool isValid() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    /// Gives up ownership of the descriptor.
    int release();
    void close();
    /// Ends both directions; a thread blocked in `receive` wakes up with `closed`.
    void shutdown();

    /// Waits for the next connection of a listening socket.
    PacketSocket accept(QString* error = nullptr) const;
    bool setReceivesSenderCredentials(bool on);
    /// Who connected (or, for a connecting socket, who listens), as of `connect`.
    std::optional<PeerCredentials> peerCredentials() const;
    /// A process descriptor for the peer, pinned by the kernel at `connect`;
    /// -1 when the kernel does not offer one. The caller owns the result.
    int peerProcessDescriptor() const;

    /// Sends one packet. False (with the reason) when it could not be sent whole.
    bool send(const QByteArray& packet, QString* error = nullptr);
    /// Receives one packet of at most `maximumSize` bytes; waits for ever without a time-out.
    Received receive(qsizetype maximumSize, std::optional<std::chrono::milliseconds> timeout = std::nullopt);

private:
    int m_descriptor = -1;
};

} // namespace zelvix::platform
