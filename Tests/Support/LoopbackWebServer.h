#pragma once

#include "TestCertificates.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace zelvix::test {

/// A tiny web server on 127.0.0.1 for tests: HTTPS with a certificate issued at start by a
/// throw-away authority (trust `authority()` to reach it), or plain HTTP. Serves fixed
/// answers by path; every request is counted. Main thread.
class LoopbackWebServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode { https, http };

    /// How an answer goes on after its body.
    enum class Flow {
        /// It ends.
        ends,
        /// It never ends: more spaces as fast as the client takes them.
        endless,
        /// It never ends: one space at a time, often enough that no silence is ever long.
        trickle,
    };

    struct Answer
    {
        int status = 200;
        QByteArray body;
        /// Sent as "Location" when not empty (for redirects).
        QByteArray location;
        /// Leave the "Content-Length" header out.
        bool unknownLength = false;
        /// When set, only this many bytes of the body are sent until `releaseHeld()`, so a
        /// client is seen in the middle of a transfer.
        std::optional<qsizetype> holdAfter;
        Flow flow = Flow::ends;
    };

    /// `identityIssuer`: the authority that issues the server's certificate; by default a
    /// new one of its own.
    explicit LoopbackWebServer(Mode mode = Mode::https, QObject* parent = nullptr);
    LoopbackWebServer(Mode mode, const TestIdentity& issuer, QObject* parent = nullptr);
    ~LoopbackWebServer() override;

    void serve(const QString& path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    void serve(const QString& path, const QByteArray& body) { serve(path, Answer{200, body, {}, false, {}}); }

    /// "https://127.0.0.1:<port><path>" (or "http://…").
    QUrl url(const QString& path) const;
    /// The authority to trust for this server.
    QList<QSslCertificate> authority() const;
    /// Sends the rest of every answer held back by `Answer::holdAfter` and ends it.
    void releaseHeld();
    /// Answers waiting for `releaseHeld()`.
    int heldCount() const { return int(m_held.size()); }

    /// Bytes of body sent by answers that never end, so far.
    qint64 streamedBytes() const { return m_streamed; }

    /// Connections accepted so far and request paths served.
    int connectionCount() const { return m_connections; }
    const QStringList& requestedPaths() const { return m_requested; }

private:
    void accept(QTcpSocket* socket);
    void answer(QTcpSocket* socket);
    void stream(QTcpSocket* socket, Flow flow);

    Mode m_mode;
    TestIdentity m_issuer;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Answer> m_answers;
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };
    std::vector<Held> m_held;
    int m_connections = 0;
    qint64 m_streamed = 0;
    QStringList m_requested;
};

} // namespace zelvix::test
