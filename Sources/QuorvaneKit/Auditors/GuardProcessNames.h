#pragma once

#include <QString>
#include <QStringList>

namespace zelvix {

/// Process names the security auditors and sentinels share.
namespace GuardProcessNames {

/// The Zoom meeting client's process name, as the process list shows it.
inline const QString meetingClient = QStringLiteral("zoom.us");

/// The names a rule knows a process by: its program's file name, then the kernel's name
/// for it (`comm`), then the last component of the first word it was started with
/// (argv[0]); each once, empty ones left out. A shell started as "sh" runs `dash` here,
/// and an interpreter started as "python3" runs `python3.11`: the rules see all of them.
inline QStringList namesForRules(const QString& programFileName, const QString& commandName,
                                 const QString& argumentZero)
{
    QStringList names;
    for (const QString& name : {programFileName, commandName, argumentZero.section(QLatin1Char('/'), -1)})
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    return names;
}

} // namespace GuardProcessNames

} // namespace zelvix
