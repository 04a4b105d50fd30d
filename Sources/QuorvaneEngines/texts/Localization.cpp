/*
 * Loads the language tables from the application's resources and looks texts up in them. The first
 * lookup reads the files of all languages into vectors indexed by key, and later lookups use those
 * vectors. A null string means the key is lacking and sends resolve() on to English, so loading
 * must keep an empty text distinct from null. rawEntries() reads the file anew and bypasses the
 * tables.
 */
#include "texts/Localization.h"

#include <QFile>

namespace zelvix::Localization {
namespace {

QString tableResource(AppLanguage language)
{
    return QStringLiteral(":/zelvix/localization/") + AppLanguages::rawValue(language) + QStringLiteral(".tsv");
}

// The tables ship as one "key<TAB>text" line per pair in the application's resources.
std::vector<RawEntry> readTableFile(AppLanguage language)
{
    std::vector<RawEntry> entries;
    QFile file(tableResource(language));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        // Only the first tab separates, so a text may contain further tabs; a line without one
        // gets a null text.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            entries.push_back({QString::fromUtf8(line), QString()});
        else
            entries.push_back({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return entries;
}

Table buildTable(AppLanguage language)
{
    Table table(size_t(LocalizedKeys::count));
    for (const RawEntry& entry : readTableFile(language)) {
        // Unknown keys are skipped and a later duplicate wins. A null text is stored as an empty
        // one, so the key counts as present and does not fall back to English.
        if (auto key = LocalizedKeys::fromRawValue(entry.key))
            table[size_t(LocalizedKeys::indexOf(*key))] = entry.text.isNull() ? QString(QLatin1String("")) : entry.text;
    }
    return table;
}

const std::array<Table, 7>& tables()
{
    // A function-local static is built once even when the first calls race.
    static const std::array<Table, 7> all = [] {
        std::array<Table, 7> built;
        for (AppLanguage language : AppLanguages::allCases)
            built[size_t(language)] = buildTable(language);
        return built;
    }();
    return all;
}

} // namespace

const Table& table(AppLanguage language)
{
    return tables()[size_t(language)];
}

QString text(LocalizedKey key, AppLanguage language)
{
    return resolve(key, table(language), table(AppLanguage::english));
}

QString resolve(LocalizedKey key, const Table& own, const Table& english)
{
    const int line = LocalizedKeys::indexOf(key);
    if (line < 0)
        return QString();
    const size_t index = size_t(line);
    // The size checks let a table shorter than the key list fall through like one that lacks the
    // key.
    if (index < own.size() && !own[index].isNull())
        return own[index];
    if (index < english.size() && !english[index].isNull())
        return english[index];
    return LocalizedKeys::rawValue(key);
}

std::vector<RawEntry> rawEntries(AppLanguage language)
{
    return readTableFile(language);
}

} // namespace zelvix::Localization
