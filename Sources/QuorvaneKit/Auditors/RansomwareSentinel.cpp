/*
 * Looks for traces of ransomware in folders: ransom notes and known extensions by name, and
 * documents whose contents look encrypted by entropy. auditRansomwareThreats first walks a folder,
 * reports the name matches at once and collects the documents, then reads the start of an even
 * selection of them. Both kinds of threat are then put back into walk order.
 * findingsFromRansomwareThreats turns the threats into findings, with texts from
 * RansomwareIndicatorTypes. The entropy and signature helpers also serve the search for rename
 * bursts.
 */
#include "RansomwareSentinel.h"

#include "AuditorSupport.h"
#include "GuardMarkers.h"
#include "GuardPhrase.h"
#include "PackageFolders.h"
#include "RegularFile.h"
#include "UserFolders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace zelvix {

namespace {

// Only these types are tested by entropy. Some, such as docx and xlsx, are compressed and reach
// high entropy when healthy, which is why the format signature is checked before the entropy.
const QStringList kDocumentExtensions = {
    QStringLiteral("txt"), QStringLiteral("doc"),  QStringLiteral("docx"),
    QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("pdf"),
    QStringLiteral("sql"), QStringLiteral("db"),   QStringLiteral("bak")};

// Bytes are read as Latin-1, so the texts must stay plain ASCII to match file names.
QSet<QString> setOf(std::initializer_list<const char*> texts)
{
    QSet<QString> set;
    for (const char* text : texts)
        set.insert(QString::fromLatin1(text));
    return set;
}

/// The start of a regular file; absent for anything else (a pipe, a device, a link, a file
/// other than `expected`) or when it cannot be read. Reading leaves the access date alone.
std::optional<QByteArray> sampleOf(const QString& hostPath, qint64 limit,
                                   std::optional<platform::FileIdentity> expected = std::nullopt)
{
    platform::RegularFile::Options options;
    options.noFollow = true;
    options.keepAccessTime = true;
    options.expected = expected;
    try {
        platform::RegularFile file = platform::RegularFile::open(hostPath, options);
        return file.readUpTo(limit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The start of the regular file the walk listed, and only that file.
std::optional<QByteArray> sampleOf(const platform::FileEntry& entry)
{
    if (!entry.isRegularFile())
        return std::nullopt;
    // Documents are read after the walk has ended, when the path may already name another file.
    // Device and inode tie the read to the entry that was listed.
    return sampleOf(entry.path, RansomwareSentinel::sampleBytes,
                    platform::FileIdentity{dev_t(entry.device), ino_t(entry.inode)});
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

RansomwareThreatItem itemOf(const QString& path, const QString& name, RansomwareIndicatorType type,
                            double entropy, qint64 size, ThreatSeverity severity, const GuardSentence& details)
{
    return {QUuid::createUuid(), QUrl::fromLocalFile(path), name, type, entropy, size, severity, details};
}

} // namespace

namespace RansomwareIndicatorTypes {

// The text shown in brackets in a finding's title. The last case leaves the switch and shares the
// final return, so an enumerator added without its own case would also get the backup text.
QString rawValue(RansomwareIndicatorType type)
{
    switch (type) {
    case RansomwareIndicatorType::knownExtension:
        return QStringLiteral("Znane rozszerzenie ransomware");
    case RansomwareIndicatorType::ransomNote:
        return QStringLiteral("Notatka z żądaniem okupu (Ransom Note)");
    case RansomwareIndicatorType::highEntropyAnomaly:
        return QStringLiteral("Anomalia entropii Shannona (Zaszyfrowana treść)");
    case RansomwareIndicatorType::renameBurst:
        return QStringLiteral("Masowa zmiana nazw na nieznane rozszerzenia");
    case RansomwareIndicatorType::backupTampering:
        break;
    }
    return QStringLiteral("Próba sabotowania kopii zapasowych Time Machine");
}

// The name that goes into the evidence after "RANSOMWARE_", as in "RANSOMWARE_ransomNote". The
// final return works as in rawValue.
QString caseName(RansomwareIndicatorType type)
{
    switch (type) {
    case RansomwareIndicatorType::knownExtension:
        return QStringLiteral("knownExtension");
    case RansomwareIndicatorType::ransomNote:
        return QStringLiteral("ransomNote");
    case RansomwareIndicatorType::highEntropyAnomaly:
        return QStringLiteral("highEntropyAnomaly");
    case RansomwareIndicatorType::renameBurst:
        return QStringLiteral("renameBurst");
    case RansomwareIndicatorType::backupTampering:
        break;
    }
    return QStringLiteral("backupTampering");
}

} // namespace RansomwareIndicatorTypes

// Lower case and without a dot; the audit lowercases the extension and compares it whole, so
// "locked" does not match "locked2".
const QSet<QString>& RansomwareSentinel::knownRansomwareExtensions()
{
    static const QSet<QString> extensions = setOf(
        {"locked",    "crypto", "crypted", "enc",    "wnry",   "lockbit", "blackcat",   "darkside", "thanos",
         "evilquest", "ransom", "crypt",   "makop",  "phobos", "locky",   "stop",       "djvu",     "rhk",
         "conti",     "clop",   "alfa",    "mallox", "enc64",  "blind",   "crypted000", "encry"});
    return extensions;
}

// Full lower-case file names, compared after lowercasing. The audit also accepts two fragments
// anywhere in a name.
const QSet<QString>& RansomwareSentinel::knownRansomNoteNames()
{
    static const QSet<QString> names =
        setOf({"read_me_for_decrypt.txt", "how_to_decrypt_files.html", "restore_files.txt",
               "decrypt_note.txt", "lockbit_readme.txt", "readme_for_decrypt.txt", "files_encrypted.html",
               "decrypt_instructions.txt", "help_decrypt.txt", "how_to_recover.txt", "readme_to_decrypt.txt",
               "ransom_note.txt", "restore-my-files.txt", "how_to_decrypt.txt", "readme_warning.txt"});
    return names;
}

RansomwareSentinel& RansomwareSentinel::shared()
{
    // Never deleted, so it outlives other static objects during shutdown.
    static auto* sentinel = new RansomwareSentinel;
    return *sentinel;
}

RansomwareSentinel::RansomwareSentinel() : RansomwareSentinel(platform::HostPaths()) {}

RansomwareSentinel::RansomwareSentinel(platform::HostPaths paths) : m_paths(std::move(paths)) {}

QStringList RansomwareSentinel::defaultTargetDirectories() const
{
    const platform::UserFolders folders(m_paths);
    return {folders.path(platform::UserFolder::documents), folders.path(platform::UserFolder::desktop),
            folders.path(platform::UserFolder::pictures), folders.path(platform::UserFolder::downloads)};
}

// Bits per byte, from 0 for one repeated byte to 8 for all 256 values equally often. Half 'a' and
// half 'b' gives 2 * 0.5 * 1 = 1. A sample of n bytes cannot exceed log2(n), so 64 bytes reach 6
// at most and short samples say little.
double RansomwareSentinel::calculateShannonEntropy(QByteArrayView data)
{
    if (data.isEmpty())
        return 0.0;
    std::array<qint64, 256> counts{};
    // char may be signed; without the cast a byte such as 0x80 could index the array with -128.
    for (const char byte : data)
        ++counts[static_cast<unsigned char>(byte)];
    const double length = double(data.size());
    double entropy = 0.0;
    for (const qint64 count : counts) {
        // Values that do not occur are left out because log(0) is minus infinity, and 0 times that
        // is not a number and would spoil the sum.
        if (count == 0)
            continue;
        const double p = double(count) / length;
        // The divisor is minus the natural logarithm of 2, which turns log(p) into -log2(p) and
        // makes each term zero or positive.
        entropy += p * (std::log(p) / -0.6931471805599453);
    }
    return entropy;
}

double RansomwareSentinel::sampleEntropy(const QString& path, qint64 sampleLimitBytes) const
{
    const auto sample = sampleOf(m_paths.map(path), sampleLimitBytes);
    // An unreadable file gives 0.0, the same as an empty or uniform one, so callers cannot tell
    // these apart.
    return sample ? calculateShannonEntropy(*sample) : 0.0;
}

// A file encrypted from its first byte loses its signature, so a sample that still has one is not
// counted as encrypted. Only the start is compared; encryption further into the file does not show
// here.
bool RansomwareSentinel::hasIntactFormatSignature(QByteArrayView sample)
{
    // The lengths are explicit because the SQLite signature ends in a zero byte that belongs to
    // its 16 bytes.
    static const std::array<QByteArrayView, 4> signatures = {
        QByteArrayView("PK\x03\x04", 4), QByteArrayView("%PDF-", 5), QByteArrayView("SQLite format 3\0", 16),
        QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)};
    for (const QByteArrayView signature : signatures) {
        if (sample.startsWith(signature))
            return true;
    }
    return false;
}

RansomwareAuditResult
RansomwareSentinel::auditRansomwareThreats(const std::optional<QStringList>& directories) const
{
    RansomwareAuditResult result;
    const QStringList folders = directories.value_or(defaultTargetDirectories());
    platform::WalkOptions options;
    options.skipHidden = true;
    for (const QString& folder : folders) {
        // The names tell of notes and family extensions, so every entry is looked at; reading
        // contents is costly, so the documents whose start is read are spread over the whole
        // folder rather than taken from its first corner.
        std::vector<std::pair<qsizetype, RansomwareThreatItem>> found;
        std::vector<std::tuple<qsizetype, platform::FileEntry, QString>> documents;
        // Position in the walk, starting again for each folder. It enforces the limit and later
        // restores the order, since documents are judged after the name matches.
        qsizetype order = 0;
        AuditorSupport::walkLogical(
            m_paths, folder, options, [&](const platform::FileEntry& entry, const QString& path) {
                ++result.scannedFilesCount;
                if (++order > walkLimitPerFolder)
                    return platform::WalkStep::stop;
                // Decided before the checks because each of them returns it. A package is thus
                // judged by its own name, but its contents are not walked.
                const platform::WalkStep next =
                    entry.isDirectory() && platform::PackageFolders::isPackageName(entry.name)
                        ? platform::WalkStep::skipChildren
                        : platform::WalkStep::proceed;
                const QString lowerName = entry.name.toLower();
                const QString extension = platform::PackageFolders::pathExtension(entry.name).toLower();
                const qint64 size = entry.isDirectory() ? 0 : entry.sizeBytes;

                if (knownRansomNoteNames().contains(lowerName) ||
                    lowerName.contains(QLatin1String("decrypt_readme")) ||
                    lowerName.contains(QLatin1String("readme_lockbit"))) {
                    // Returning here gives an entry one threat at most: a note with a known
                    // extension is reported as a note.
                    found.emplace_back(order, itemOf(path, entry.name, RansomwareIndicatorType::ransomNote,
                                                     0.0, size, ThreatSeverity::critical,
                                                     GuardSentence::of(GuardPhraseKind::reasonRansomNote)));
                    return next;
                }
                if (knownRansomwareExtensions().contains(extension)) {
                    // The entropy is only reported, not tested; the extension alone makes the
                    // threat. A folder or an unreadable file appears with 0.0.
                    const auto sample = sampleOf(entry);
                    const double entropy = sample ? calculateShannonEntropy(*sample) : 0.0;
                    found.emplace_back(order,
                                       itemOf(path, entry.name, RansomwareIndicatorType::knownExtension,
                                              entropy, size, ThreatSeverity::critical,
                                              GuardSentence::of(GuardPhraseKind::reasonRansomwareExtension,
                                                                 {twoDecimals(entropy)})));
                    return next;
                }
                // The size must be above the limit, because small samples cannot show high
                // entropy. A folder that got through would be refused by sampleOf.
                if (kDocumentExtensions.contains(extension) && size > smallestSampledSize)
                    documents.emplace_back(order, entry, path);
                return next;
            });
        const qsizetype sampled = std::min<qsizetype>(qsizetype(documents.size()), entriesPerFolder);
        for (qsizetype i = 0; i < sampled; ++i) {
            // Spreads the picks evenly: 10 documents with a limit of 4 give indexes 0, 2, 5 and 7.
            // When all fit, the index is simply i, and with no documents the loop does not run, so
            // nothing is divided by zero.
            const auto& [at, entry, path] = documents[std::size_t(i * qsizetype(documents.size()) / sampled)];
            const auto sample = sampleOf(entry);
            if (!sample || hasIntactFormatSignature(*sample))
                continue;
            const double entropy = calculateShannonEntropy(*sample);
            // A value equal to the threshold is not reported, unlike in confirmRenameBurst.
            if (entropy <= entropyThreshold)
                continue;
            // Counts only documents found by entropy; files with a known extension are left out
            // however high theirs is.
            ++result.highEntropyFilesCount;
            const QString extension = platform::PackageFolders::pathExtension(entry.name).toLower();
            found.emplace_back(at, itemOf(path, entry.name, RansomwareIndicatorType::highEntropyAnomaly,
                                          entropy, entry.sizeBytes, ThreatSeverity::high,
                                          GuardSentence::of(GuardPhraseKind::reasonHighEntropyDocument,
                                                             {extension.toUpper(), twoDecimals(entropy)})));
        }
        // Name matches come first in the list and documents after them, so sorting by position
        // mixes them back into walk order. Folders stay in the order given, as each is finished
        // before the next.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [at, item] : found)
            result.threats.append(std::move(item));
    }
    return result;
}

// Each threat becomes a finding; there is no filter here, since the audit lists only threats.
QList<GuardFinding>
RansomwareSentinel::findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats)
{
    QList<GuardFinding> findings;
    for (const RansomwareThreatItem& item : threats) {
        GuardFinding finding = GuardMarkers::newFinding(
            GuardSentence::of(GuardPhraseKind::titleRansomwareAlarm,
                               {item.fileName + QStringLiteral(" (") +
                                RansomwareIndicatorTypes::rawValue(item.indicatorType) + QLatin1Char(')')}),
            item.url, std::nullopt, FindingCategory::ransomwareActivity, item.severity);
        // The marker is built from the file name without its folder. Threats carry no signature
        // data, so the unsigned default fills that place, and the single details sentence is the
        // whole list of reasons.
        finding.evidence = GuardMarkers::evidence(
            QStringLiteral("ransomware_") + GuardMarkers::markerHash(item.fileName),
            CodeSigningReport::unsignedDefault(),
            QStringLiteral("RANSOMWARE_") + RansomwareIndicatorTypes::caseName(item.indicatorType),
            QStringLiteral("RansomwareSentinel"), {item.details}, item.fileSize);
        findings.append(finding);
    }
    return findings;
}

} // namespace zelvix
