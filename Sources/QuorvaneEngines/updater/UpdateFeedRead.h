#pragma once

#include "updater/UpdateNetwork.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QVariant>

#include <functional>

class QNetworkAccessManager;
class QObject;

namespace zelvix {

/// One read of the update feed that no server can stretch: the body is kept up to
/// `UpdateNetwork::feedByteLimit` and a longer one ends the read at once, and the whole read
/// ends at `feedDeadline` however steadily the server trickles (the transfer time-out only
/// measures silence). Main thread.
namespace UpdateFeedRead {

enum class Cut {
    none,
    /// The body passed the limit (or announced it would).
    tooLarge,
    /// The deadline came first.
    pastDeadline,
};

struct Outcome
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    /// The HTTP status, when an answer arrived.
    QVariant status;
    QByteArray body;
    Cut cut = Cut::none;
};

/// Sends the GET; `done` gets the outcome once, on the main thread, unless `context` goes first.
void start(QNetworkAccessManager& network, const UpdateNetwork& settings, const QUrl& url, QObject* context,
           std::function<void(const Outcome&)> done);

} // namespace UpdateFeedRead

} // namespace zelvix
