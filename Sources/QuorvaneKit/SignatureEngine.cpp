#include "SignatureEngine.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "RegularFile.h"
#include "ScannedFile.h"
#include "WorkThreadPool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>

namespace zelvix {
namespace {

// The number of bytes a UTF-8 sequence has, judged by its lead byte; 0 for a byte that
// cannot lead one.
int sequenceLength(std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Drops a multi-byte sequence that the end of `bytes` cut short (at most three bytes).
QByteArrayView withoutCutSequence(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = std::uint8_t(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = sequenceLength(byte);
        if (length > back)
            return bytes.first(bytes.size() - back);
        break;
    }
    return bytes;
}

bool isSevenBit(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::uint8_t(c) < 0x80; });
}

// The URL's encoded path is the file's bytes, so a name that is not UTF-8 is read as itself.
std::optional<platform::NativePath> localPath(const QUrl& url)
{
    return platform::NativePath::fromLocalFileUrl(url);
}

} // namespace

const SignatureEngine& SignatureEngine::shared()
{
    static const SignatureEngine instance;
    return instance;
}

SignatureEngine::SignatureEngine(platform::HostPaths hostPaths) : m_hostPaths(std::move(hostPaths))
{
    loadBuiltinSignatures();
    loadBuiltinHeuristicRules();
    std::vector<QByteArray> patterns;
    QHash<QByteArray, int> indexOf;
    for (const HeuristicRule& rule : std::as_const(m_heuristicRules)) {
        std::vector<int>& indices = m_rulePatternIndices.emplace_back();
        for (const QString& pattern : rule.stringPatterns) {
            const QByteArray bytes = pattern.toUtf8();
            auto found = indexOf.constFind(bytes);
            if (found == indexOf.constEnd()) {
                found = indexOf.insert(bytes, int(patterns.size()));
                patterns.push_back(bytes);
            }
            indices.push_back(*found);
        }
    }
    m_rulePatterns = TextPatternSet(std::move(patterns));
}

std::optional<KnownThreatSignature> SignatureEngine::lookupKnownHash(const QString& digest) const
{
    const auto found = m_signatureDatabase.constFind(digest.toLower());
    if (found == m_signatureDatabase.constEnd())
        return std::nullopt;
    return *found;
}

QFuture<std::optional<DetectionResult>> SignatureEngine::evaluate(const QUrl& url) const
{
    return QtConcurrent::run(&platform::workThreadPool(), [this, url] { return evaluateSynchronously(url); });
}

std::optional<DetectionResult> SignatureEngine::evaluateSynchronously(const QUrl& url) const
{
    const std::optional<platform::NativePath> path = localPath(url);
    if (!path)
        return std::nullopt;
    std::optional<ScannedFile> file = ScannedFile::open(m_hostPaths.map(*path), kTextStageBytes + 1);
    if (!file)
        return std::nullopt;
    file->readThrough();
    return evaluateRead(*file);
}

std::optional<DetectionResult> SignatureEngine::evaluateRead(const ScannedFile& file) const
{
    if (const std::optional<QString>& sha256 = file.sha256()) {
        if (const auto known = lookupKnownHash(*sha256)) {
            return DetectionResult{known->threatName, known->severity, QStringLiteral("HashDatabase"),
                                   QStringLiteral("SHA256:") + sha256->left(12) + QStringLiteral("..."),
                                   known->description};
        }
    }
    // A digest that could not be taken leaves the text stage to decide alone.
    if (!file.keptIsSound())
        return std::nullopt;
    const QByteArray& head = file.kept();
    const bool cut = head.size() > kTextStageBytes;
    const auto text = textStageText(QByteArrayView(head).first(std::min(head.size(), kTextStageBytes)), cut);
    if (!text)
        return std::nullopt;
    return matchRules(*text);
}

std::optional<QByteArrayView> SignatureEngine::textStageText(QByteArrayView bytes, bool cutAtLimit)
{
    if (cutAtLimit)
        bytes = withoutCutSequence(bytes);
    if (bytes.isValidUtf8())
        return bytes;
    // Every 7-bit text is valid UTF-8 as well, so this second reading never admits more; it
    // stays so the order of the two readings is visible.
    if (isSevenBit(bytes))
        return bytes;
    return std::nullopt;
}

// Valid UTF-8 is matched byte for byte: a UTF-8 pattern occurs in the bytes exactly where
// it occurs in the decoded text.
std::optional<DetectionResult> SignatureEngine::matchRules(QByteArrayView text) const
{
    const std::vector<bool> found = m_rulePatterns.occurring(text);
    for (qsizetype r = 0; r < m_heuristicRules.size(); ++r) {
        const HeuristicRule& rule = m_heuristicRules.at(r);
        int matches = 0;
        for (const int index : m_rulePatternIndices[std::size_t(r)]) {
            if (found[std::size_t(index)])
                ++matches;
        }
        if (matches >= rule.minMatches)
            return DetectionResult{rule.name, rule.severity, QStringLiteral("YARARules"), rule.id,
                                   rule.description};
    }
    return std::nullopt;
}

std::optional<DetectionResult> SignatureEngine::evaluateFileName(const QString& name) const
{
    const QString lowered = name.toLower();
    for (const QString& pattern : knownMalwarePatterns()) {
        if (!lowered.contains(pattern))
            continue;
        const QString capitalised = pattern.left(1).toUpper() + pattern.mid(1).toLower();
        return DetectionResult{QStringLiteral("OSX.AdwareMalware.") + capitalised, ThreatSeverity::high,
                               QStringLiteral("NamePatternMatcher"),
                               QStringLiteral("PATTERN_") + pattern.toUpper(),
                               GuardSentence::of(GuardPhraseKind::signatureKnownFamilyName, {pattern})};
    }
    return std::nullopt;
}

const QStringList& SignatureEngine::knownMalwarePatterns()
{
    static const QStringList patterns = {
        "genio",       "pirrit",        "shlayer",       "bundlore",      "adload",      "mackeeper",
        "macdefender", "macprotector",  "macguard",      "maccleaner",    "macshiny",    "advancedmaccleaner",
        "searchbaron", "searchmarquis", "searchmine",    "crossrider",    "operatormac", "cimpli",
        "amadey",      "rustbucket",    "atomicstealer", "silversparrow",
    };
    return patterns;
}

QString SignatureEngine::digest(const QUrl& url, bool sha256) const
{
    const std::optional<platform::NativePath> path = localPath(url);
    if (!path)
        throw platform::FileSystemError(EINVAL, url.toString());
    platform::RegularFile file = platform::RegularFile::open(m_hostPaths.map(*path), {});
    return platform::FileDigest::ofFile(sha256 ? platform::FileDigest::Algorithm::sha256
                                               : platform::FileDigest::Algorithm::md5,
                                        file);
}

QString SignatureEngine::computeSHA256(const QUrl& url) const
{
    return digest(url, true);
}

QString SignatureEngine::computeMD5(const QUrl& url) const
{
    return digest(url, false);
}

} // namespace zelvix
