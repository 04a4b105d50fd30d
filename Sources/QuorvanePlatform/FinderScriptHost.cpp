#include "FinderScriptHost.h"

#include "DirectoryHandle.h"
#include "FileTreeWalker.h"

#include <QStringList>

namespace zelvix::platform {

namespace {

// Sizes are summed for a small Trash only, as the Finder does.
constexpr qsizetype kMostItemsSized = 30;

// A Finder script that adds up the sizes of the items in the Trash, between `opening` (which
// ends with the "if" that guards the sum) and its `result` line.
QString finderScript(QStringList opening, const QString& result)
{
    QStringList lines{QStringLiteral("tell application \"Finder\"")};
    lines += opening;
    lines += {
        QStringLiteral("        repeat with i in (get every item of trash)"),
        QStringLiteral("            try"),
        QStringLiteral("                set totalBytes to totalBytes + (size of i)"),
        QStringLiteral("            end try"),
        QStringLiteral("        end repeat"),
        QStringLiteral("    end if"),
        result,
        QStringLiteral("end tell"),
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FinderScriptHost::FinderScriptHost(TrashService& trash) : m_trash(trash) {}

QString FinderScriptHost::homeTrashCountAndSize() const
{
    for (const TrashFolder& folder : m_trash.trashFolders()) {
        if (!folder.isHomeTrash())
            continue;
        const QString files = folder.path + QStringLiteral("/files");
        const auto names = DirectoryHandle::open(files, folder.path).names();
        const qsizetype count = names ? qsizetype(names->size()) : 0;
        if (count == 0)
            break;
        const std::int64_t bytes = count <= kMostItemsSized ? FileTreeWalker::directorySize(files) : 0;
        return QString::number(count) + QLatin1Char(':') + QString::number(qlonglong(bytes));
    }
    return QStringLiteral("0:0");
}

QString FinderScriptHost::trashSizeScript()
{
    return finderScript({QStringLiteral("    set totalBytes to 0"),
                         QStringLiteral("    if (count every item of trash) > 0 then")},
                        QStringLiteral("    return totalBytes as string"));
}

QString FinderScriptHost::trashCountAndSizeScript()
{
    return finderScript({QStringLiteral("    set itemCount to count every item of trash"),
                         QStringLiteral("    if itemCount is 0 then return \"0:0\""),
                         QStringLiteral("    set totalBytes to 0"),
                         QStringLiteral("    if itemCount is less than or equal to 30 then")},
                        QStringLiteral("    return (itemCount as string) & \":\" & (totalBytes as string)"));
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
    if (source == trashCountAndSizeScript())
        return FinderScriptOutcome{true, homeTrashCountAndSize(), {}};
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
