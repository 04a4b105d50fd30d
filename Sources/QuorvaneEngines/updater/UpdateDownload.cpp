/*
 * Streams one network reply into an open file descriptor, under a limit on the bytes written, and
 * reports the outcome once through a completion. Arriving data goes through readAvailable, which
 * writes it and reports the share; finish drains what is left and picks the result. A failure met
 * while writing is kept in m_failure before the reply is aborted, because the abort leads into
 * finish, which reads it from there.
 */
#include "updater/UpdateDownload.h"

#include "texts/Text.h"
#include "updater/UpdateTransportFailure.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zelvix {
namespace {

} // namespace

// Takes over the descriptor, which the caller must not close afterwards. Nothing is sent before
// start, and the network manager must outlive this object.
UpdateDownload::UpdateDownload(QNetworkAccessManager& network, const UpdateNetwork& settings, const QUrl& url,
                               int fileDescriptor, std::int64_t maxBytes, QObject* parent)
    : QObject(parent), m_network(network), m_settings(settings), m_url(url), m_fd(fileDescriptor),
      m_maxBytes(maxBytes)
{
}

UpdateDownload::~UpdateDownload()
{
    if (m_reply) {
        // Must precede the abort, which emits finished at once and would otherwise run finish on
        // an object being destroyed. The completion is therefore not called when a download is
        // destroyed midway.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

void UpdateDownload::start(Completion completion)
{
    m_completion = std::move(completion);
    m_reply = m_network.get(m_settings.request(m_url, m_settings.downloadIdleTimeout));
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownload::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownload::finish);
}

void UpdateDownload::readAvailable()
{
    if (m_failure || !m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    // Tested before writing, so the file never grows past the limit: with 90 of 100 bytes written,
    // a chunk of 20 is refused whole.
    if (m_written + chunk.size() > m_maxBytes) {
        m_failure = UpdateInstallError(UpdateInstallError::Kind::transportFailed,
                                       t("updateErrorDownloadTooLarge"_key));
        m_reply->abort();
        return;
    }
    qsizetype offset = 0;
    // A write may take only part of the chunk, so the rest is offered again from the new offset; a
    // signal's interruption is simply retried.
    while (offset < chunk.size()) {
        const ssize_t n = ::write(m_fd, chunk.constData() + offset, std::size_t(chunk.size() - offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_failure = UpdateInstallError(UpdateInstallError::Kind::fileSystemFailed,
                                           QString::fromLocal8Bit(std::strerror(errno)));
            m_reply->abort();
            return;
        }
        offset += n;
    }
    m_written += chunk.size();
    reportProgress();
}

void UpdateDownload::reportProgress()
{
    // The share written, not the reply's own progress signal: Qt sends that at most ten
    // times a second and drops what it held back, so a transfer that stalls after a burst
    // would go on showing an older share.
    const qint64 total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // Without a declared length there is no share to tell, and no progress is sent.
    if (total <= 0)
        return;
    // Whole percents thin out the signals: 1,500 of 20,000 bytes gives 7, and nothing more is sent
    // until 1,600 bytes make it 8.
    const int percent = int(std::min<std::int64_t>(m_written * 100 / total, 100));
    if (percent == m_reportedPercent)
        return;
    m_reportedPercent = percent;
    emit progressed(double(m_written) / double(total));
}

void UpdateDownload::finish()
{
    if (!m_reply)
        return;
    // Data can still sit in the reply's buffer when it finishes, and would be missing from the
    // file without this last read.
    readAvailable();
    if (!m_reply)
        return; // a cut-off inside the read has already ended the download
    const QNetworkReply::NetworkError error = m_reply->error();
    m_reply->deleteLater();
    m_reply = nullptr;
    // Comes before the reply's own error, which after an abort says only that the transfer was
    // cancelled.
    if (m_failure) {
        end(m_failure);
        return;
    }
    // A body that is the server's error answer is kept and judged by its digest.
    if (error != QNetworkReply::NoError && !UpdateTransportFailure::isHttpAnswer(error)) {
        end(UpdateInstallError(UpdateInstallError::Kind::transportFailed, UpdateTransportFailure::describe(error)));
        return;
    }
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        m_fd = -1;
        end(UpdateInstallError(UpdateInstallError::Kind::fileSystemFailed,
                               QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    m_fd = -1;
    end(std::nullopt);
}

void UpdateDownload::end(std::optional<UpdateInstallError> error)
{
    // The completion is emptied before it is called, so it can run only once per start.
    if (m_completion)
        std::exchange(m_completion, {})(std::move(error));
}

} // namespace zelvix
