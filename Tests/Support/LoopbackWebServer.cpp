#include "LoopbackWebServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <stdexcept>

namespace zelvix::test {

LoopbackWebServer::LoopbackWebServer(Mode mode, QObject* parent)
    : LoopbackWebServer(mode, TestIdentity::makeRoot(QStringLiteral("Loopback Test Authority")), parent)
{
}

LoopbackWebServer::LoopbackWebServer(Mode mode, const TestIdentity& issuer, QObject* parent)
    : QObject(parent), m_mode(mode), m_issuer(issuer)
{
    if (mode == Mode::https) {
        const TestIdentity leaf = TestIdentity::issueServer(issuer, QStringLiteral("127.0.0.1"));
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(leaf.der(), QSsl::Der));
        tls.setPrivateKey(QSslKey(leaf.privateKeyPem(), QSsl::Ec, QSsl::Pem));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(tls);
        // A client that refuses the certificate closes the handshake; nothing to answer then.
        connect(server.get(), &QSslServer::startedEncryptionHandshake, this, [this] { ++m_connections; });
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
        connect(m_server.get(), &QTcpServer::newConnection, this, [this] { ++m_connections; });
    }
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            accept(socket);
    });
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on 127.0.0.1");
}

LoopbackWebServer::~LoopbackWebServer() = default;

QUrl LoopbackWebServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(m_mode == Mode::https ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    url.setPath(path);
    return url;
}

QList<QSslCertificate> LoopbackWebServer::authority() const
{
    return {QSslCertificate(m_issuer.der(), QSsl::Der)};
}

void LoopbackWebServer::accept(QTcpSocket* socket)
{
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0)
        answer(socket);
}

void LoopbackWebServer::answer(QTcpSocket* socket)
{
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requested.append(path);
    const Answer found = m_answers.value(path, Answer{404, "not found", {}, false, {}});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(found.status) + " Test\r\nConnection: close\r\n";
    if (!found.unknownLength)
        head += "Content-Length: " + QByteArray::number(found.body.size()) + "\r\n";
    if (!found.location.isEmpty())
        head += "Location: " + found.location + "\r\n";
    if (found.holdAfter && *found.holdAfter < found.body.size()) {
        socket->write(head + "\r\n" + found.body.left(*found.holdAfter));
        socket->flush();
        m_held.push_back({socket, found.body.mid(*found.holdAfter)});
        return;
    }
    socket->write(head + "\r\n" + found.body);
    if (found.flow != Flow::ends) {
        stream(socket, found.flow);
        return;
    }
    socket->disconnectFromHost();
}

void LoopbackWebServer::stream(QTcpSocket* socket, Flow flow)
{
    // The socket's own timer: it ends when the client goes.
    auto* pace = new QTimer(socket);
    const bool endless = flow == Flow::endless;
    pace->setInterval(endless ? 1 : 20);
    connect(pace, &QTimer::timeout, socket, [this, socket, endless] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        // Endless: refill while the client keeps up, never queue more than a little here.
        if (endless && socket->bytesToWrite() > 256 * 1024)
            return;
        const QByteArray more(endless ? 16 * 1024 : 1, ' ');
        socket->write(more);
        m_streamed += more.size();
    });
    pace->start();
}

void LoopbackWebServer::releaseHeld()
{
    for (Held& held : std::exchange(m_held, {})) {
        if (!held.socket)
            continue;
        held.socket->write(held.rest);
        held.socket->disconnectFromHost();
    }
}

} // namespace zelvix::test
