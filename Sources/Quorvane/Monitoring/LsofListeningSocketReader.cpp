#include "LsofListeningSocketReader.h"

#include "RunShell.h"
#include "ToolRunner.h"

namespace zelvix {

namespace {

const QString lsofPath = QStringLiteral("/usr/sbin/lsof");

} // namespace

LsofListeningSocketReader::LsofListeningSocketReader(platform::ToolRunner& runner) : m_runner(runner) {}

std::vector<platform::ListeningSocket> LsofListeningSocketReader::parseListeners(const QString& output)
{
    std::vector<platform::ListeningSocket> rows;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList pieces = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (pieces.size() < 9)
            continue;
        bool okPid = false;
        const qint32 pid = pieces[1].toInt(&okPid, 10);
        if (!okPid)
            continue;
        const QString& name = pieces[8];
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString portText = name.mid(colon + 1);
        bool digitsOnly = !portText.isEmpty();
        for (QChar c : portText)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool okPort = false;
        const int port = portText.toInt(&okPort);
        if (!digitsOnly || !okPort)
            continue;
        rows.push_back(platform::ListeningSocket{pieces[0], pid, port, pieces[4], name.left(colon)});
    }
    return rows;
}

std::optional<std::vector<platform::ListeningSocket>> LsofListeningSocketReader::listeningSockets()
{
    const auto output =
        runShell(m_runner, lsofPath,
                 {QStringLiteral("-nP"), QStringLiteral("-iTCP"), QStringLiteral("-sTCP:LISTEN")}, 1.5);
    if (!output)
        return std::vector<platform::ListeningSocket>{};
    return parseListeners(*output);
}

QStringList LsofListeningSocketReader::processQueryArguments(qint32 pid)
{
    return {QStringLiteral("-a"),    QStringLiteral("-p"),           QString::number(pid),
            QStringLiteral("-iTCP"), QStringLiteral("-sTCP:LISTEN"), QStringLiteral("-n"),
            QStringLiteral("-P")};
}

std::optional<bool> LsofListeningSocketReader::isListening(qint32 pid)
{
    platform::ToolRequest request;
    request.executable = lsofPath;
    request.arguments = processQueryArguments(pid);
    const platform::ToolResult result = m_runner.run(request);
    if (!result.launched)
        return std::nullopt;
    const QString text = decodeUtf8Strictly(result.standardOutput).value_or(QString());
    return text.contains(QLatin1String("LISTEN"));
}

} // namespace zelvix
