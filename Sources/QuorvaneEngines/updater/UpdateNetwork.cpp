#include "updater/UpdateNetwork.h"

#include <QSslConfiguration>

namespace zelvix {

QNetworkRequest UpdateNetwork::request(const QUrl& url, std::chrono::milliseconds timeout) const
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caCertificates.isEmpty())
        tls.setCaCertificates(caCertificates);
    request.setSslConfiguration(tls);
    return request;
}

} // namespace zelvix
