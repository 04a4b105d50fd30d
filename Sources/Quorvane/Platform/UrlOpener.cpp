#include "UrlOpener.h"

#include <QDesktopServices>

namespace zelvix {
namespace {

class DesktopUrlOpener final : public UrlOpener
{
protected:
    bool openChecked(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

bool UrlOpener::isOpenable(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

bool UrlOpener::open(const QUrl& url)
{
    return isOpenable(url) && openChecked(url);
}

UrlOpener& UrlOpener::system()
{
    static DesktopUrlOpener opener;
    return opener;
}

} // namespace zelvix
