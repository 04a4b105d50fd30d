/*
 * Finds entries in a few folders that carry a download mark and rates how risky each one is.
 * auditQuarantine reads the download-events database once, then hands each listed entry to
 * examine, which filters by extension or execute permission, asks markedItem for the mark and only
 * then looks up the signature. markedItem joins the mark to its event row by identifier, or falls
 * back on the xdg attributes. findingsFromQuarantineItems turns the suspicious items into
 * findings. Nothing is cached between calls, so a second audit reads everything again.
 */
#include "QuarantineAuditor.h"

#include "ExtendedAttributes.h"
#include "GuardMarkers.h"
#include "GuardPhrase.h"
#include "PackageFolders.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <unistd.h>

namespace zelvix {

namespace {

/// Seconds as up to 32 bits of hexadecimal, with an optional leading "+".
std::optional<QDateTime> hexadecimalDate(QStringView text)
{
    // Only one sign is dropped; a second "+" is not a digit and makes the whole text invalid.
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, so the code must be below 128 before '0'
        // is subtracted from it.
        const int digit = c.isDigit() && c.unicode() < 128                   ? c.unicode() - '0'
                          : (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ? c.unicode() - 'a' + 10
                          : (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ? c.unicode() - 'A' + 10
                                                                             : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
        // Checked after each digit, so the value before a step is at most 0xFFFFFFFF and value *
        // 16 + 15 cannot overflow 64 bits. "5F5E1000" ends at 1600000000, while "100000000" is
        // refused at its ninth digit. Leading zeros do no harm, whatever the length.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(qint64(value), Qt::UTC);
}

// Replaces the severity instead of raising it. A caller that may follow an earlier reason has to
// pass the maximum itself, as the origin check in examine does.
void addReason(QuarantineAuditItem& item, const GuardSentence& reason, ThreatSeverity severity)
{
    item.suspiciousReasons.append(reason);
    item.severity = severity;
}

} // namespace

// Lower case and without a dot, because examine lowercases the extension before the lookup. A name
// outside this list is still examined when it is executable.
const QStringList& QuarantineAuditor::riskyExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("app"),     QStringLiteral("pkg"), QStringLiteral("dmg"), QStringLiteral("zip"),
        QStringLiteral("command"), QStringLiteral("sh"),  QStringLiteral("py"),  QStringLiteral("dylib"),
        QStringLiteral("so"),      QStringLiteral("bin"), QStringLiteral("tool")};
    return extensions;
}

// Each text is looked for anywhere in the lowercased origin address, so entries must be lower case
// and may include part of a path.
const QStringList& QuarantineAuditor::highRiskOrigins()
{
    // Two link shorteners, a chat service's attachments, a messenger's short links, an
    // anonymous file host and a cloud file host.
    static const QStringList origins = {QStringLiteral("bit.ly"),
                                        QStringLiteral("tinyurl.com"),
                                        QStringLiteral("cdn.discordapp.com/attachments"),
                                        QStringLiteral("t.me"),
                                        QStringLiteral("anonfiles.com"),
                                        QStringLiteral("mega.nz")};
    return origins;
}

QuarantineAuditor& QuarantineAuditor::shared()
{
    // Created on first use and never deleted, so it stays valid for code that runs while the
    // process shuts down.
    static auto* auditor = new QuarantineAuditor;
    return *auditor;
}

QuarantineAuditor::QuarantineAuditor()
    : QuarantineAuditor(platform::HostPaths(), AuditorSupport::sharedValidator())
{
}

QuarantineAuditor::QuarantineAuditor(platform::HostPaths paths, SignatureLookup signatures)
    : m_paths(std::move(paths)), m_signatures(std::move(signatures))
{
}

QStringList QuarantineAuditor::defaultAuditDirectories() const
{
    const platform::UserFolders folders(m_paths);
    return {folders.path(platform::UserFolder::downloads), folders.path(platform::UserFolder::desktop),
            applicationsFolder};
}

// Empty bytes give an empty string, not an absent value, and markedItem then still counts the file
// as marked.
std::optional<QString> QuarantineAuditor::getQuarantineAttribute(const QString& path) const
{
    const auto bytes = platform::ExtendedAttributes::read(m_paths.map(path), attributeName);
    if (!bytes)
        return std::nullopt;
    // The text ends before the first zero byte. A terminator kept at the end would become part of
    // the last field, usually the event identifier, and its lookup would fail.
    const qsizetype zero = bytes->indexOf('\0');
    return QString::fromUtf8(zero < 0 ? *bytes : bytes->left(zero));
}

bool QuarantineAuditor::removeQuarantineAttribute(const QString& path) const
{
    const QString file = m_paths.map(path);
    bool removed = false;
    for (const QString& name : {attributeName, originAttributeName, referrerAttributeName})
        removed = platform::ExtendedAttributes::remove(file, name) || removed;
    return removed;
}

// Expects flags;date;agent;identifier, for example "0083;5f5e1000;Browser;ABC". With fewer than
// three pieces all fields stay absent; with three only the identifier is missing; pieces after the
// fourth are ignored. A malformed date leaves just the date absent.
ParsedQuarantineAttribute QuarantineAuditor::parseQuarantineString(const QString& text)
{
    ParsedQuarantineAttribute parsed;
    const QStringList pieces = text.split(QLatin1Char(';'));
    if (pieces.size() <= 2)
        return parsed;
    parsed.flags = pieces[0];
    parsed.date = hexadecimalDate(pieces[1]);
    parsed.agent = pieces[2];
    // Split keeps empty pieces, so a text ending in ";" after the agent gives an identifier that
    // is present but empty.
    if (pieces.size() >= 4)
        parsed.uuid = pieces[3];
    return parsed;
}

// A missing file, a failed open and a failed query all give an empty table, so the audit goes on
// with the attributes alone.
QHash<QString, QuarantineEvent> QuarantineAuditor::readQuarantineEventsDatabase() const
{
    QHash<QString, QuarantineEvent> events;
    const QString file = m_paths.home(eventsDatabase);
    if (!QFileInfo::exists(file))
        return events;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &database, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, so it is closed here too; closing
        // a null handle does nothing.
        sqlite3_close(database);
        return events;
    }
    sqlite3_stmt* statement = nullptr;
    const char* query = "SELECT LSQuarantineEventIdentifier, LSQuarantineDataURLString, "
                        "LSQuarantineOriginURLString, LSQuarantineSenderName FROM LSQuarantineEvent";
    if (sqlite3_prepare_v2(database, query, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        sqlite3_close(database);
        return events;
    }
    // Any result other than a row ends the loop, an error included, and the rows read until then
    // are kept.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto key = AuditorSupport::columnText(statement, 0);
        if (!key)
            continue;
        // The columns are in query order, data address before origin address, while
        // QuarantineEvent starts with the origin; hence 2, 1, 3. If an identifier occurs twice,
        // the later row replaces the earlier one.
        events.insert(*key,
                      {AuditorSupport::columnText(statement, 2), AuditorSupport::columnText(statement, 1),
                       AuditorSupport::columnText(statement, 3)});
    }
    // The statement must go before the connection, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return events;
}

QList<QuarantineAuditItem> QuarantineAuditor::auditQuarantine(const std::optional<QStringList>& folders) const
{
    QList<QuarantineAuditItem> items;
    // Only an absent list selects the defaults; an empty list is taken as given and audits
    // nothing.
    const QStringList targets = folders.value_or(defaultAuditDirectories());
    const QHash<QString, QuarantineEvent> events = readQuarantineEventsDatabase();
    for (const QString& folder : targets) {
        const auto entries = AuditorSupport::listVisibleEntries(m_paths, folder);
        // A folder that cannot be listed is skipped without a trace in the result, and the others
        // are still audited.
        if (!entries)
            continue;
        for (const QString& entry : *entries) {
            if (auto item = examine(folder + QLatin1Char('/') + entry, events))
                items.append(*item);
        }
    }
    return items;
}

// Absent means not relevant: neither risky nor executable, or without a download mark. An entry
// that passes both tests is returned even with no reason against it, with isSuspicious false and
// severity info. The cheap tests come first, so the signature is looked up only for marked
// entries.
std::optional<QuarantineAuditItem>
QuarantineAuditor::examine(const QString& path, const QHash<QString, QuarantineEvent>& events) const
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString extension = platform::PackageFolders::pathExtension(name).toLower();
    // The executable test of the file manager, which folders that may be searched pass too.
    const bool executable = ::access(QFile::encodeName(m_paths.map(path)).constData(), X_OK) == 0;
    if (!riskyExtensions().contains(extension) && !executable)
        return std::nullopt;
    auto marked = markedItem(path, events);
    if (!marked)
        return std::nullopt;
    QuarantineAuditItem& item = *marked;
    item.codeSigning = m_signatures(path);
    // The switch adds at most one signature reason. It has to run before the origin check, which
    // builds on the severity set here.
    switch (item.codeSigning.status) {
    case CodeSignStatus::invalidSignature:
        addReason(item, GuardSentence::of(GuardPhraseKind::reasonDownloadBrokenSignature),
                  ThreatSeverity::critical);
        break;
    case CodeSignStatus::unsigned_:
        addReason(item, GuardSentence::of(GuardPhraseKind::reasonDownloadUnsigned), ThreatSeverity::high);
        break;
    case CodeSignStatus::adHoc:
    case CodeSignStatus::selfSigned:
        addReason(item, GuardSentence::of(GuardPhraseKind::reasonDownloadLocalSignature),
                  ThreatSeverity::high);
        break;
    case CodeSignStatus::appleSystem:
    case CodeSignStatus::appStore:
    case CodeSignStatus::developerIDNotarized:
    case CodeSignStatus::developerIDUnnotarized:
        // Among properly signed entries, a missing notarization counts only for apps and packages;
        // a signed "dmg" or "dylib" gets no reason here.
        if (!item.codeSigning.isNotarized &&
            (extension == QLatin1String("app") || extension == QLatin1String("pkg"))) {
            addReason(item, GuardSentence::of(GuardPhraseKind::reasonDownloadNotNotarized),
                      ThreatSeverity::medium);
        }
        break;
    }
    if (item.originURL) {
        const QString origin = item.originURL->toLower();
        for (const QString& risky : highRiskOrigins()) {
            if (!origin.contains(risky))
                continue;
            // The maximum keeps a worse verdict: critical from a broken signature stays critical,
            // while info or medium rises to high. Each matching text adds its own reason.
            addReason(item, GuardSentence::of(GuardPhraseKind::reasonDownloadRiskyOrigin, {risky}),
                      std::max(item.severity, ThreatSeverity::high));
        }
    }
    item.isSuspicious = !item.suspiciousReasons.isEmpty();
    return item;
}

// The quarantine attribute wins: if it is present, even unparsable, the xdg attributes are not
// read. They serve only files without it.
std::optional<QuarantineAuditItem>
QuarantineAuditor::markedItem(const QString& path, const QHash<QString, QuarantineEvent>& events) const
{
    QuarantineAuditItem item;
    item.id = QUuid::createUuid();
    item.url = QUrl::fromLocalFile(path);
    item.fileName = path.section(QLatin1Char('/'), -1);
    if (const auto raw = getQuarantineAttribute(path)) {
        const ParsedQuarantineAttribute parsed = parseQuarantineString(*raw);
        item.quarantineRawString = *raw;
        item.quarantineFlags = parsed.flags;
        item.downloadDate = parsed.date;
        item.agentName = parsed.agent;
        item.eventUUID = parsed.uuid;
        if (parsed.uuid) {
            // The identifier must match the database text exactly, case included. Without a row
            // the item stays marked but has no addresses, so the origin check has nothing to test.
            if (const auto event = events.constFind(*parsed.uuid); event != events.cend()) {
                item.originURL = event->originURL;
                item.dataURL = event->dataURL;
                // The agent named in the attribute has priority; the sender from the database only
                // fills in for an empty one.
                if (!parsed.agent || parsed.agent->isEmpty())
                    item.agentName = event->senderName;
            }
        }
        return item;
    }
    const auto text = [&](const QString& name) -> std::optional<QString> {
        const auto bytes = platform::ExtendedAttributes::read(m_paths.map(path), name);
        if (!bytes)
            return std::nullopt;
        const qsizetype zero = bytes->indexOf('\0');
        return QString::fromUtf8(zero < 0 ? *bytes : bytes->left(zero));
    };
    const auto origin = text(originAttributeName);
    const auto referrer = text(referrerAttributeName);
    if (!origin && !referrer)
        return std::nullopt;
    // The file's own address is its source; without one, the page that led to it.
    item.quarantineRawString = origin.value_or(*referrer);
    // examine tests originURL, so the file's own address is judged when known and the linking page
    // otherwise. dataURL stays absent when only the page is known.
    item.originURL = origin ? origin : referrer;
    item.dataURL = origin;
    return item;
}

QList<GuardFinding> QuarantineAuditor::findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items)
{
    QList<GuardFinding> findings;
    for (const QuarantineAuditItem& item : items) {
        if (!item.isSuspicious)
            continue;
        // Items from examine have a reason whenever they are suspicious; the general sentence
        // covers items built elsewhere with the flag alone. The title shows only the first reason,
        // while the evidence below carries them all.
        const GuardSentence reason = item.suspiciousReasons.isEmpty()
                                         ? GuardSentence::of(GuardPhraseKind::reasonDownloadSuspiciousObject)
                                         : item.suspiciousReasons.first();
        GuardFinding finding = GuardMarkers::newFinding(
            GuardSentence::withValues(GuardPhraseKind::titleQuarantineReason,
                                      {GuardSentence::plain(item.fileName), reason}),
            item.url, item.url, FindingCategory::quarantineUnsigned, item.severity);
        // Without a code hash the marker uses the first eight digits of the item's random id, such
        // as "quarantine_3F2A91BC". That id is new in each audit, so such a marker does not
        // identify the file from one audit to the next.
        finding.evidence = GuardMarkers::evidence(
            item.codeSigning.cdHash.value_or(QStringLiteral("quarantine_") +
                                             item.id.toString(QUuid::WithoutBraces).toUpper().left(8)),
            item.codeSigning, QStringLiteral("GATEKEEPER_QUARANTINE_VIOLATION"),
            QStringLiteral("QuarantineAuditor"), item.suspiciousReasons);
        findings.append(finding);
    }
    return findings;
}

} // namespace zelvix
