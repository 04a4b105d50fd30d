#pragma once

#include <QNetworkReply>
#include <QString>

namespace zelvix {

/// What a failed feed or archive transfer tells the user, in the user's language: a time-out
/// as a time-out, an unsafe redirect as such, an unverifiable server as such, and anything else
/// that kept the answer from arriving as an unreachable server. Never the network library's own
/// words. Any thread.
namespace UpdateTransportFailure {

/// Whether the reply's error is the server's own answer (a status outside 2xx) rather than a
/// failure to get one.
bool isHttpAnswer(QNetworkReply::NetworkError error);

/// The text for a transfer that ended with `error` (not an HTTP answer).
QString describe(QNetworkReply::NetworkError error);

} // namespace UpdateTransportFailure

} // namespace zelvix
