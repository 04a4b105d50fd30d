#include "PersistenceScanner_p.h"

#include "linux/DesktopEntryIndex.h"

#include <QDir>

namespace zelvix::persistence {

namespace {

struct DesktopFile
{
    ListedEntry file;
    platform::DesktopEntry entry;
    /// The system entry of the same file name this user entry stands in for.
    QString shadows;
};

// The entries of the places of `form` as the session resolves them: the first place holding
// a file name wins (the user's folder comes first), later ones of that name are not started.
QList<DesktopFile> resolvedEntries(const PersistenceScanner& scanner, StartupParseForm form)
{
    QList<DesktopFile> entries;
    // By the name's bytes: two names that show alike are two entries.
    QHash<QByteArray, qsizetype> byName;
    for (const ListedEntry& file : placeFiles(scanner, form, QStringLiteral("desktop"))) {
        if (const auto first = byName.constFind(file.nativePath.fileName()); first != byName.constEnd()) {
            DesktopFile& winner = entries[*first];
            if (winner.shadows.isEmpty())
                winner.shadows = file.path;
            continue;
        }
        const std::optional<QString> text = readUtf8Text(scanner.hostPaths(), file.nativePath);
        if (!text)
            continue;
        // The reader the login items use too, so both agree on what starts.
        const auto entry =
            form == StartupParseForm::autostartEntries
                ? platform::DesktopEntryIndex::parseAutostartEntry(text->toUtf8(), baseName(file.name), file.path)
                : platform::DesktopEntryIndex::parseAnyApplication(text->toUtf8(), baseName(file.name), file.path,
                                                                   QString());
        if (!entry)
            continue;
        byName.insert(file.nativePath.fileName(), entries.size());
        entries.append({file, *entry, QString()});
    }
    return entries;
}

PersistenceScanItem entryItem(const PersistenceScanner& scanner, const DesktopFile& desktop, const GuardSentence& name,
                              FindingCategory category)
{
    PersistenceScanItem item;
    identifyByFile(item, desktop.file.nativePath);
    item.name = name;
    item.category = category;
    item.label = baseName(desktop.file.name);
    const QStringList words = platform::DesktopEntryIndex::commandLine(desktop.entry);
    checkCommand(scanner, words, item);
    item.arguments = words.mid(1);
    item.rawMetadata = {{QStringLiteral("exec"), desktop.entry.exec}, {QStringLiteral("path"), desktop.file.path}};
    if (desktop.entry.hidden)
        item.rawMetadata.insert(QStringLiteral("hidden"), QStringLiteral("true"));
    if (!desktop.shadows.isEmpty())
        item.rawMetadata.insert(QStringLiteral("shadows"), desktop.shadows);
    return item;
}

QString titleOf(const DesktopFile& desktop)
{
    return desktop.entry.name.isEmpty() ? baseName(desktop.file.name) : desktop.entry.name;
}

} // namespace

QList<PersistenceScanItem> scanXdgAutostart(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const DesktopFile& desktop : resolvedEntries(scanner, StartupParseForm::autostartEntries)) {
        PersistenceScanItem item =
            entryItem(scanner, desktop, GuardSentence::of(GuardPhraseKind::nameXdgAutostart, {titleOf(desktop)}),
                      FindingCategory::loginItem);
        item.runAtLoad = desktop.entry.startsAtLogin();
        items.append(item);
    }
    return items;
}

QList<PersistenceScanItem> scanApplicationEntries(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const DesktopFile& desktop : resolvedEntries(scanner, StartupParseForm::applicationEntries)) {
        // A deleted entry starts nothing, and the launchers leave out one whose TryExec
        // program is not installed.
        if (desktop.entry.hidden)
            continue;
        if (!desktop.entry.tryExec.isEmpty()) {
            const QString tryExec = resolvedProgram(scanner.hostPaths(), desktop.entry.tryExec);
            if (!QDir::isAbsolutePath(tryExec) || !exists(scanner.hostPaths(), tryExec))
                continue;
        }
        PersistenceScanItem item =
            entryItem(scanner, desktop, GuardSentence::plain(placeTitle(scanner, desktop.file.path)),
                      FindingCategory::loginItem);
        // Started when the user opens it, not by itself.
        item.runAtLoad = false;
        items.append(item);
    }
    return items;
}

} // namespace zelvix::persistence
