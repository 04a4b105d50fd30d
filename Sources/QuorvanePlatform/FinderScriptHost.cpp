#include "FinderScriptHost.h"

#include <QStringList>

namespace zelvix::platform {

FinderScriptHost::FinderScriptHost(TrashService& trash) : m_trash(trash) {}

QString FinderScriptHost::trashSizeScript()
{
    const QStringList lines = {
        QStringLiteral("tell application \"Finder\""),
        QStringLiteral("    set totalBytes to 0"),
        QStringLiteral("    if (count every item of trash) > 0 then"),
        QStringLiteral("        repeat with i in (get every item of trash)"),
        QStringLiteral("            try"),
        QStringLiteral("                set totalBytes to totalBytes + (size of i)"),
        QStringLiteral("            end try"),
        QStringLiteral("        end repeat"),
        QStringLiteral("    end if"),
        QStringLiteral("    return totalBytes as string"),
        QStringLiteral("end tell"),
    };
    return lines.join(QLatin1Char('\n'));
}

QString FinderScriptHost::emptyTrashScript()
{
    return QStringLiteral("tell application \"Finder\" to empty trash");
}

std::optional<FinderScriptOutcome> FinderScriptHost::run(const QString& source) const
{
    if (source == trashSizeScript()) {
        FinderScriptOutcome outcome;
        outcome.succeeded = true;
        outcome.result = QString::number(qlonglong(m_trash.sizeBytes()));
        return outcome;
    }
    if (source == emptyTrashScript()) {
        const RemovalResult removal = m_trash.empty();
        FinderScriptOutcome outcome;
        outcome.succeeded = removal.failures == 0;
        if (!outcome.succeeded)
            outcome.errorMessage = QStringLiteral("Some items in the Trash could not be removed.");
        return outcome;
    }
    return std::nullopt;
}

} // namespace zelvix::platform
