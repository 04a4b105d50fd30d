#include "PersistenceScanner_p.h"

#include <QRegularExpression>

namespace zelvix::persistence {

namespace {

// The desktop's placeholders for files and names it passes; an autostart entry gets none.
QString withoutFieldCodes(QString exec)
{
    static const QRegularExpression codes(QStringLiteral("%[fFuUickdDnNvm]"));
    exec.remove(codes);
    exec.replace(QLatin1String("%%"), QLatin1String("%"));
    return exec;
}

bool isFalse(const QString& value)
{
    return value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<PersistenceScanItem> scanXdgAutostart(const PersistenceScanner& scanner)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    const QStringList folders = {paths.home(QStringLiteral(".config/autostart")),
                                 QStringLiteral("/etc/xdg/autostart")};
    QList<PersistenceScanItem> items;
    for (const QString& folder : folders) {
        const auto listing = listFolder(paths, folder, HiddenEntries::skipped);
        if (!listing)
            continue;
        for (const ListedEntry& entry : *listing) {
            if (lowerExtension(entry.name) != QLatin1String("desktop") || entry.entry.isDirectory())
                continue;
            const std::optional<QString> text = readUtf8Text(paths, entry.nativePath);
            if (!text)
                continue;
            QMap<QString, QString> keys;
            bool inMainGroup = false;
            for (const ActiveLine& line : activeLines(*text)) {
                if (line.text.startsWith(QLatin1Char('['))) {
                    inMainGroup = line.text == QLatin1String("[Desktop Entry]");
                    continue;
                }
                const qsizetype equals = line.text.indexOf(QLatin1Char('='));
                if (inMainGroup && equals > 0)
                    keys.insert(line.text.left(equals).trimmed(), line.text.mid(equals + 1).trimmed());
            }
            const QString title = keys.value(QStringLiteral("Name"), baseName(entry.name));
            PersistenceScanItem item;
            identifyByFile(item, entry.nativePath);
            item.name = GuardSentence::of(GuardPhraseKind::nameXdgAutostart, {title});
            item.category = FindingCategory::loginItem;
            item.label = baseName(entry.name);
            const QString exec = keys.value(QStringLiteral("Exec"));
            const QStringList words = splitCommandLine(withoutFieldCodes(exec));
            checkCommand(scanner, words, item);
            item.arguments = words.mid(1);
            const bool hidden =
                keys.value(QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            item.runAtLoad = !hidden && !isFalse(keys.value(QStringLiteral("X-GNOME-Autostart-enabled")));
            item.rawMetadata = {{QStringLiteral("exec"), exec}, {QStringLiteral("path"), entry.path}};
            if (keys.contains(QStringLiteral("Hidden")))
                item.rawMetadata.insert(QStringLiteral("hidden"), keys.value(QStringLiteral("Hidden")));
            items.append(item);
        }
    }
    return items;
}

} // namespace zelvix::persistence
