#include "LoginItemsManager.h"

#include "PrivilegedActions.h"

#include <QFileInfo>

namespace zelvix::LoginItemsManager {

namespace {

const QString tellSystemEvents = QStringLiteral("tell application \"System Events\"");

QString quoted(const QString& text)
{
    return QLatin1Char('"') + PrivilegedActions::escapeForAppleScript(text) + QLatin1Char('"');
}

} // namespace

QString listScript()
{
    return QStringList{
        QStringLiteral("set output to \"\""),
        tellSystemEvents,
        QStringLiteral("    repeat with li in every login item"),
        QStringLiteral("        set output to output & (name of li) & \"\t\" & (path of li) & \"\n\""),
        QStringLiteral("    end repeat"),
        QStringLiteral("end tell"),
        QStringLiteral("return output"),
    }
        .join(QLatin1Char('\n'));
}

QString addScript(const QString& path, const QString& name, bool hidden)
{
    return tellSystemEvents + QStringLiteral("\n    make new login item at end with properties {path:") +
           quoted(path) + QStringLiteral(", name:") + quoted(name) + QStringLiteral(", hidden:") +
           (hidden ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral("}\nend tell");
}

QString deleteScript(const QString& name)
{
    return tellSystemEvents + QStringLiteral("\n    delete login item ") + quoted(name) + QStringLiteral("\nend tell");
}

std::vector<LoginItemEntry> parseList(const QString& answer)
{
    std::vector<LoginItemEntry> entries;
    for (const QString& line : answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        LoginItemEntry entry;
        entry.name = line.left(tab);
        entry.path = line.mid(tab + 1);
        entry.id = entry.path.isEmpty() ? entry.name : entry.path;
        entries.push_back(std::move(entry));
    }
    return entries;
}

QString nameForPath(const QString& path)
{
    // "My App.app" → "My App": only the last extension goes.
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

std::vector<LoginItemEntry> list(ScriptHost& host)
{
    return parseList(PrivilegedActions::runAppleScript(listScript(), host));
}

std::vector<LoginItemEntry> list()
{
    return list(ScriptHost::system());
}

void add(const QString& path, bool hidden, ScriptHost& host)
{
    PrivilegedActions::runAppleScript(addScript(path, nameForPath(path), hidden), host);
}

void add(const QString& path, bool hidden)
{
    add(path, hidden, ScriptHost::system());
}

} // namespace zelvix::LoginItemsManager
