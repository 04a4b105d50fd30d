#include "HostsFileBlockLines.h"

#include "HelperInstallCommands.h"

#include <QStringDecoder>

namespace zelvix::HostsFileBlockLines {
namespace {

const QString blockedAddress = QStringLiteral("0.0.0.0");

} // namespace

QString blockLine(const QString& host)
{
    return blockedAddress + QLatin1Char(' ') + host + QLatin1Char(' ') + marker;
}

std::optional<QStringList> blockedHosts(const QByteArray& contents)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(contents);
    if (decoder.hasError())
        return std::nullopt;
    QStringList hosts;
    for (QStringView line : QStringView(text).tokenize(QLatin1Char('\n'))) {
        if (!line.startsWith(blockedAddress) || !line.contains(marker))
            continue;
        const qsizetype firstSpace = line.indexOf(QLatin1Char(' '));
        if (firstSpace < 0)
            continue;
        const qsizetype nextSpace = line.indexOf(QLatin1Char(' '), firstSpace + 1);
        const QStringView host = line.mid(firstSpace + 1, nextSpace < 0 ? -1 : nextSpace - firstSpace - 1);
        // "0.0.0.0  x # Zelvix Guard" names no host; a row for it could not be unblocked.
        if (!host.isEmpty())
            hosts.append(host.toString());
    }
    return hosts;
}

QString basicRegexLiteral(const QString& text, QChar delimiter)
{
    static const QString special = QStringLiteral("\\.[]*^$");
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (QChar c : text) {
        if (special.contains(c) || c == delimiter)
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString appendCommand(const QString& host, const QString& hostsPath)
{
    const QString file = HelperInstallCommands::quoted(hostsPath);
    // A file whose last line has no line feed would have the block line glued onto it.
    return QStringLiteral("if [ -n \"$(tail -c 1 ") + file + QStringLiteral(")\" ]; then echo >> ") + file +
           QStringLiteral("; fi && echo ") + HelperInstallCommands::quoted(blockLine(host)) +
           QStringLiteral(" >> ") + file;
}

QString removeCommand(const QString& host, const QString& hostsPath)
{
    // Anchored at the line start: a hand-written line that only contains the block line (a
    // comment, another address) stays.
    const QString expression =
        QStringLiteral("/^") + basicRegexLiteral(blockLine(host), QLatin1Char('/')) + QStringLiteral("/d");
    return QStringLiteral("sed -i ") + HelperInstallCommands::quoted(expression) + QLatin1Char(' ') +
           HelperInstallCommands::quoted(hostsPath);
}

} // namespace zelvix::HostsFileBlockLines
