#include "PackageSourceHosts.h"

#include "AuditorSupport.h"

#include <QUrl>

namespace zelvix::PackageSourceHosts {

namespace {

/// The host of a source URI ("http://deb.debian.org/debian", "mirror+https://…");
/// local ones (file:, cdrom:) name none.
QString hostOf(const QString& uri)
{
    const QUrl url(uri);
    return url.host().toLower();
}

void addHost(QStringList& hosts, const QString& uri)
{
    const QString host = hostOf(uri);
    if (!host.isEmpty() && !hosts.contains(host))
        hosts.append(host);
}

} // namespace

QStringList hostsOfOneLineSources(const QString& text)
{
    QStringList hosts;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        QString line = raw.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.startsWith(QLatin1String("deb")))
            continue;
        // Options may hold spaces inside their brackets; the URI follows them.
        if (const qsizetype open = line.indexOf(QLatin1Char('[')); open >= 0) {
            const qsizetype close = line.indexOf(QLatin1Char(']'), open);
            if (close < 0)
                continue;
            line = line.left(open) + QLatin1Char(' ') + line.mid(close + 1);
        }
        const QStringList words = AuditorSupport::splitAtWhiteSpace(line);
        if (words.size() >= 2 && (words[0] == QLatin1String("deb") || words[0] == QLatin1String("deb-src")))
            addHost(hosts, words[1]);
    }
    return hosts;
}

QStringList hostsOfDeb822Sources(const QString& text)
{
    QStringList hosts;
    const auto paragraphs = text.split(QStringLiteral("\n\n"));
    for (const QString& paragraph : paragraphs) {
        QStringList uris;
        bool enabled = true;
        QString field;
        for (const QString& raw : paragraph.split(QLatin1Char('\n'))) {
            if (raw.startsWith(QLatin1Char('#')))
                continue;
            const bool continuation =
                !raw.isEmpty() && (raw[0] == QLatin1Char(' ') || raw[0] == QLatin1Char('\t'));
            QString value;
            if (continuation) {
                value = raw.trimmed();
            } else {
                const qsizetype colon = raw.indexOf(QLatin1Char(':'));
                if (colon <= 0)
                    continue;
                field = raw.left(colon).trimmed().toLower();
                value = raw.mid(colon + 1).trimmed();
            }
            if (field == QLatin1String("uris"))
                uris += AuditorSupport::splitAtWhiteSpace(value);
            else if (field == QLatin1String("enabled") && !continuation)
                enabled = value.toLower() != QLatin1String("no");
        }
        if (!enabled)
            continue;
        for (const QString& uri : uris)
            addHost(hosts, uri);
    }
    return hosts;
}

QSet<QString> read(const platform::HostPaths& paths)
{
    QSet<QString> hosts;
    const auto readText = [&](const QString& file) {
        const auto bytes = AuditorSupport::readWholeFile(paths, file, 4 * 1024 * 1024);
        return bytes ? QString::fromUtf8(*bytes) : QString();
    };
    for (const QString& host : hostsOfOneLineSources(readText(sourcesList)))
        hosts.insert(host);
    const auto entries = AuditorSupport::listVisibleEntries(paths, sourcesFolder);
    if (!entries)
        return hosts;
    for (const QString& entry : *entries) {
        const QString file = sourcesFolder + QLatin1Char('/') + entry;
        const QString extension = AuditorSupport::lowerExtension(entry);
        QStringList named;
        if (extension == QLatin1String("list"))
            named = hostsOfOneLineSources(readText(file));
        else if (extension == QLatin1String("sources"))
            named = hostsOfDeb822Sources(readText(file));
        for (const QString& host : named)
            hosts.insert(host);
    }
    return hosts;
}

} // namespace zelvix::PackageSourceHosts
