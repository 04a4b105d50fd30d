/*
 * Builds the address of a digest's report page. virusTotalPage joins origin and digest without
 * vetting either, so virusTotalOrigin and isSha256Digest have to be applied first.
 */
#include "guard/GuardLookups.h"

namespace zelvix::GuardLookups {

QString virusTotalOrigin(const std::optional<QString>& setting)
{
    if (!setting)
        return defaultVirusTotalOrigin;
    const QUrl url(*setting, QUrl::StrictMode);
    // A port or a lone "/" passes; a user name, longer path, query or fragment sends the setting
    // back to the default.
    const bool isOrigin = url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
                          url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
                          (url.path().isEmpty() || url.path() == QLatin1String("/"));
    if (!isOrigin)
        return defaultVirusTotalOrigin;
    QUrl origin = url;
    // virusTotalPage appends text that begins with "/", so a slash kept here would be doubled.
    origin.setPath(QString());
    return origin.toString(QUrl::FullyEncoded);
}

bool isSha256Digest(const QString& text)
{
    if (text.size() != 64)
        return false;
    for (QChar c : text) {
        // Plain ASCII ranges, as QChar::isDigit would also accept digits of other scripts.
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return false;
    }
    return true;
}

std::optional<QUrl> virusTotalPage(const QString& origin, const QString& digest)
{
    const QUrl page(origin + QStringLiteral("/gui/file/") + digest, QUrl::StrictMode);
    if (!page.isValid())
        return std::nullopt;
    return page;
}

} // namespace zelvix::GuardLookups
