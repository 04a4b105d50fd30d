#pragma once

#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>

namespace zelvix {

/// How the updater reaches its feed and archives: verified TLS only, never a redirect to a
/// less safe scheme, always from the network. `caCertificates` replaces the system's
/// authorities; only tests set it (with their throw-away authority).
struct UpdateNetwork
{
    QList<QSslCertificate> caCertificates;
    /// The longest silence of the feed before a check fails as timed out.
    std::chrono::milliseconds feedTimeout{15'000};
    /// The longest a whole check may take, however steadily the feed keeps sending.
    std::chrono::milliseconds feedDeadline{60'000};
    /// The most of a feed's body a check reads; a record is a few kilobytes, so a longer body
    /// is no record and the check ends at once.
    qint64 feedByteLimit = 4 * 1024 * 1024;
    /// The longest silence of an archive download before it fails as timed out.
    std::chrono::milliseconds downloadIdleTimeout{60'000};

    /// A GET request for `url`; `timeout` is the longest silence before the transfer fails.
    QNetworkRequest request(const QUrl& url, std::chrono::milliseconds timeout) const;
};

} // namespace zelvix
