/*
 * Holds one pending question about a file and lifts its quarantine mark once the user agrees. A
 * non-empty pending URL is the whole state: ask sets it, and confirm and cancel clear it.
 */
#include "QuarantineMarkRemover.h"

#include "GuardSystemScreen.h"

#include "QuarantineAuditor.h"
#include "texts/Text.h"

#include <QDir>
#include <QUrl>

namespace zelvix {

QuarantineMarkRemover::QuarantineMarkRemover(QObject* parent) : QObject(parent) {}

QString QuarantineMarkRemover::question() const
{
    if (!isAsking())
        return {};
    return t("guardUnblockFileQuestion"_key, m_pendingName);
}

QString QuarantineMarkRemover::explanation() const
{
    if (!isAsking())
        return {};
    return t("guardUnblockFileExplanation"_key);
}

void QuarantineMarkRemover::ask(const QString& fileUrl, const QString& fileName)
{
    m_pendingUrl = fileUrl;
    m_pendingName = fileName;
    emit questionChanged();
}

bool QuarantineMarkRemover::confirm()
{
    if (!isAsking())
        return false;
    // Copied first because cancel clears the member. The question also ends before the removal, so
    // it is gone even if that fails.
    const QString url = m_pendingUrl;
    cancel();
    return removeQuarantineAttribute(url);
}

void QuarantineMarkRemover::unblock(GuardController* controller)
{
    // The order matters: confirm runs even without a controller, and only the new audit is then
    // skipped.
    if (confirm() && controller)
        controller->system()->refreshQuarantineAudit();
}

void QuarantineMarkRemover::cancel()
{
    m_pendingUrl.clear();
    m_pendingName.clear();
    emit questionChanged();
}

bool QuarantineMarkRemover::removeQuarantineAttribute(const QString& fileUrl) const
{
    const QUrl url(fileUrl);
    if (!url.isLocalFile())
        return false;
    // Resolves "." and ".." in the text, so "/tmp/a/../b.pkg" becomes "/tmp/b.pkg".
    const QString path = QDir::cleanPath(url.toLocalFile());
    if (path.isEmpty())
        return false;
    return QuarantineAuditor::shared().removeQuarantineAttribute(path);
}

} // namespace zelvix
