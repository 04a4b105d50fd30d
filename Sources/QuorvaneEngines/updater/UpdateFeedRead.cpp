/*
 * Performs one bounded GET for the feed. The reply's handlers and a deadline timer share one
 * heap-held `Outcome`, and the `finished` handler delivers it to `done`. Each early end goes
 * through the `cut` lambda, which aborts the reply; an aborted reply still finishes, so cut reads
 * and whole ones leave by the same path.
 */
#include "updater/UpdateFeedRead.h"

#include <QNetworkAccessManager>
#include <QTimer>

#include <memory>

namespace zelvix::UpdateFeedRead {
namespace {

// What Qt may hold for us between two reads: the body's memory stays within the limit and
// this, whatever pace the server and the main thread keep.
constexpr qint64 readBufferBytes = 64 * 1024;

} // namespace

void start(QNetworkAccessManager& network, const UpdateNetwork& settings, const QUrl& url, QObject* context,
           std::function<void(const Outcome&)> done)
{
    QNetworkReply* reply = network.get(settings.request(url, settings.feedTimeout));
    reply->setReadBufferSize(readBufferBytes);
    auto outcome = std::make_shared<Outcome>();
    const qint64 limit = settings.feedByteLimit;
    // The first reason wins, and a finished reply is no longer cut. The reason is stored before
    // `abort()`, because aborting can run the `finished` handler at once and that handler reads
    // it.
    auto cut = [reply, outcome](Cut why) {
        if (outcome->cut != Cut::none || reply->isFinished())
            return;
        outcome->cut = why;
        outcome->body.clear();
        reply->abort();
    };
    // The reply is its own deadline's parent: the timer ends with it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [cut] { cut(Cut::pastDeadline); });
    deadline->start(settings.feedDeadline);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cut, limit] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > limit)
            cut(Cut::tooLarge);
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, outcome, cut, limit] {
        if (outcome->cut != Cut::none)
            return;
        // Asks for one byte past the limit so that a longer body shows itself: with a limit of 100
        // and 90 bytes held it reads at most 11, and a total of 101 triggers the cut.
        outcome->body += reply->read(limit + 1 - outcome->body.size());
        if (outcome->body.size() > limit)
            cut(Cut::tooLarge);
    });
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [reply, outcome, limit, done = std::move(done)] {
                         reply->deleteLater();
                         if (outcome->cut == Cut::none) {
                             // Bytes may still be buffered when the reply finishes, so the rest is
                             // read here under the same limit. The reply is already finished, so
                             // the reason is set directly instead of through `cut`.
                             outcome->body += reply->read(limit + 1 - outcome->body.size());
                             if (outcome->body.size() > limit) {
                                 outcome->cut = Cut::tooLarge;
                                 outcome->body.clear();
                             }
                         }
                         outcome->error = reply->error();
                         outcome->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         done(*outcome);
                     });
}

} // namespace zelvix::UpdateFeedRead
