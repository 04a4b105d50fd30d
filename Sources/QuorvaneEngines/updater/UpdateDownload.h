#pragma once

#include "updater/UpdateInstallError.h"
#include "updater/UpdateNetwork.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zelvix {

/// One archive download into a file this user alone created. Whatever body the server
/// answers with is kept (an error page then fails the digest); a transport failure, an
/// unsafe redirect or a body past the cap ends it with `transportFailed`. Main thread.
class UpdateDownload : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(std::optional<UpdateInstallError>)>;

    /// Writes to `fileDescriptor` (owned from now on, closed at the end).
    UpdateDownload(QNetworkAccessManager& network, const UpdateNetwork& settings, const QUrl& url,
                   int fileDescriptor, std::int64_t maxBytes, QObject* parent = nullptr);
    ~UpdateDownload() override;

    /// Starts; `completion` is called once, on the main thread.
    void start(Completion completion);

signals:
    /// The share of the body written so far, when its size is known; each time its whole
    /// percentage changes.
    void progressed(double fraction);

private:
    void readAvailable();
    void reportProgress();
    void finish();
    void end(std::optional<UpdateInstallError> error);

    QNetworkAccessManager& m_network;
    UpdateNetwork m_settings;
    QUrl m_url;
    int m_fd;
    std::int64_t m_maxBytes;
    std::int64_t m_written = 0;
    int m_reportedPercent = -1;
    std::optional<UpdateInstallError> m_failure;
    QPointer<QNetworkReply> m_reply;
    Completion m_completion;
};

} // namespace zelvix
