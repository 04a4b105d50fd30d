#include "updater/UpdateTransportFailure.h"

#include "texts/Text.h"

namespace zelvix::UpdateTransportFailure {

bool isHttpAnswer(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::ProtocolInvalidOperationError &&
            error <= QNetworkReply::UnknownServerError);
}

QString describe(QNetworkReply::NetworkError error)
{
    switch (error) {
    // The transfer time-out aborts the reply, which reports it as cancelled: the updater
    // cancels nothing else while a transfer runs.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return t("updateErrorTimedOut"_key);
    case QNetworkReply::InsecureRedirectError:
        return t("updateErrorInsecureURL"_key);
    case QNetworkReply::SslHandshakeFailedError:
        return t("updateErrorServerNotTrusted"_key);
    default:
        return t("updateErrorUnreachable"_key);
    }
}

} // namespace zelvix::UpdateTransportFailure
