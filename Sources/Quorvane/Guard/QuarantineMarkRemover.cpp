#include "QuarantineMarkRemover.h"

#include "QuarantineAuditor.h"

#include <QDir>
#include <QUrl>

namespace zelvix {

QuarantineMarkRemover::QuarantineMarkRemover(QObject* parent) : QObject(parent) {}

bool QuarantineMarkRemover::removeQuarantineAttribute(const QString& fileUrl) const
{
    const QUrl url(fileUrl);
    if (!url.isLocalFile())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (path.isEmpty())
        return false;
    return QuarantineAuditor::shared().removeQuarantineAttribute(path);
}

} // namespace zelvix
