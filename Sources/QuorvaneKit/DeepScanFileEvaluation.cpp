// Which files the deep scans look into, and how one file becomes at most one finding.
#include "DeepFileSystemScanner.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "PackageFolders.h"
#include "RegularFile.h"
#include "ScannedFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace zelvix {
namespace {

// The first `count` bytes of a regular file, fewer when it is shorter or cannot be read.
QByteArray leadingBytes(const platform::NativePath& hostPath, qint64 count)
{
    try {
        platform::RegularFile file = platform::RegularFile::open(hostPath, {});
        return file.readUpTo(count);
    } catch (const platform::FileSystemError&) {
        return {};
    }
}

// The name's extension as the selection reads it: lower-cased, and a version number
// ("libssl.so.3", "python3.11") counts as none, so the content decides.
QString lowerExtension(const QString& name)
{
    const QString extension = platform::PackageFolders::pathExtension(name).toLower();
    const bool versionNumber = !extension.isEmpty() && std::all_of(extension.cbegin(), extension.cend(),
                                                                  [](QChar c) { return c.isDigit(); });
    return versionNumber ? QString() : extension;
}

bool startsWithMachOMagic(QByteArrayView bytes)
{
    if (bytes.size() < 4)
        return false;
    const quint32 value = qFromLittleEndian<quint32>(bytes.data());
    return DeepFileSystemScanner::machoMagics().contains(value) ||
           DeepFileSystemScanner::machoMagics().contains(qbswap(value));
}

bool startsWithShebang(QByteArrayView bytes)
{
    return bytes.size() >= 2 && bytes[0] == '#' && bytes[1] == '!';
}

// A program or library of either executable format.
bool startsWithExecutableMagic(QByteArrayView bytes)
{
    return startsWithMachOMagic(bytes) || ElfInspector::hasElfMagic(bytes);
}

ThreatEvidence evidence(CodeSigningReport signing, const QString& rule, const QString& engine,
                        QList<GuardSentence> matched = {}, std::optional<QString> md5 = std::nullopt)
{
    ThreatEvidence result;
    result.md5 = std::move(md5);
    result.codeSigning = std::move(signing);
    result.matchedRuleName = rule;
    result.detectionEngine = engine;
    result.matched = std::move(matched);
    return result;
}

// What every finding of one file shares; the caller fills in its kind.
struct FileFacts
{
    const SignatureEngine& signatureEngine;
    QUrl url;
    QString name;
    qint64 size = 0;
    /// The digest of the one read, when it reached the end of the file.
    std::optional<QString> digest;
    /// The path by its bytes and the file read there: what quarantine moves.
    platform::NativePath path;
    platform::FileIdentity identity;

    // The digest is kept only for a file that yields a finding; a read that failed is
    // tried once more.
    QString sha256() const
    {
        if (digest)
            return *digest;
        try {
            return signatureEngine.computeSHA256(url);
        } catch (const platform::FileSystemError&) {
            return QStringLiteral("none");
        }
    }

    GuardFinding finding(GuardSentence title, FindingCategory category, ThreatSeverity severity,
                         ThreatEvidence evidence) const
    {
        evidence.sha256 = sha256();
        evidence.fileSize = size;
        return GuardFinding{
            .id = QUuid::createUuid(),
            .title = std::move(title),
            .targetURL = url,
            .executableURL = url,
            .category = category,
            .severity = severity,
            .detectedAt = QDateTime::currentDateTimeUtc(),
            .evidence = std::move(evidence),
            .targetPath = path,
            .targetIdentity = identity,
        };
    }
};

GuardFinding ruleFinding(const FileFacts& file, const DetectionResult& result, std::optional<QString> md5,
                         CodeSigningReport signing)
{
    return file.finding(
        GuardSentence::of(GuardPhraseKind::titleDetectionInFile, {result.threatName, file.name}),
        FindingCategory::malwareSignature, result.severity,
        evidence(std::move(signing), result.matchedRule, result.engine, {result.details}, std::move(md5)));
}

/// The risk signs an executable's inspection found, whatever its format.
struct StructureSigns
{
    bool hasWXSegments = false;
    bool isPacked = false;
    bool hasSuspiciousRPaths = false;
    QList<GuardSentence> reasons;
    QString rule;
    QString engine;

    static StructureSigns of(const MachOInspectionReport& report)
    {
        return {report.hasWXSegments, report.isPacked, report.hasSuspiciousRPaths, report.suspiciousReasons,
                QStringLiteral("MACHO_INSPECTOR_SUSPICIOUS"), QStringLiteral("MachOInspector")};
    }
    static StructureSigns of(const ElfInspectionReport& report)
    {
        return {report.hasWXSegments, report.isPacked, report.hasSuspiciousRPaths, report.suspiciousReasons,
                QStringLiteral("ELF_INSPECTOR_SUSPICIOUS"), QStringLiteral("ElfInspector")};
    }
};

GuardFinding structureFinding(const FileFacts& file, const StructureSigns& report, CodeSigningReport signing)
{
    GuardPhraseKind title = GuardPhraseKind::titleSuspiciousMachO;
    FindingCategory category = FindingCategory::suspiciousEntropy;
    ThreatSeverity severity = ThreatSeverity::medium;
    if (report.hasWXSegments) {
        title = GuardPhraseKind::titleWXViolation;
        category = FindingCategory::memoryWXViolation;
        severity = ThreatSeverity::critical;
    } else if (report.isPacked) {
        title = GuardPhraseKind::titlePackedExecutable;
        category = FindingCategory::packedBinary;
        severity = ThreatSeverity::high;
    } else if (report.hasSuspiciousRPaths) {
        title = GuardPhraseKind::titleRpathHijacking;
        category = FindingCategory::rpathHijacking;
        severity = ThreatSeverity::high;
    }
    return file.finding(GuardSentence::of(title, {file.name}), category, severity,
                        evidence(std::move(signing), report.rule, report.engine, report.reasons));
}

GuardFinding packageFinding(const FileFacts& file, const PackageInspectionReport& report)
{
    CodeSigningReport signing = CodeSigningReport::unsignedDefault();
    if (report.isTrusted)
        signing.status = CodeSignStatus::developerIDNotarized;
    return file.finding(GuardSentence::of(GuardPhraseKind::titleSuspiciousInstaller, {file.name}),
                        FindingCategory::malwareSignature, report.severity,
                        evidence(std::move(signing), QStringLiteral("SUSPICIOUS_PKG_PAYLOAD"),
                                 QStringLiteral("InstallerPackageInspector"), report.suspiciousReasons));
}

} // namespace

const QSet<quint32>& DeepFileSystemScanner::machoMagics()
{
    static const QSet<quint32> magics{0xFEEDFACE, 0xFEEDFACF, 0xCEFAEDFE, 0xCFFAEDFE, 0xCAFEBABE, 0xBEBAFECA};
    return magics;
}

const QSet<QString>& DeepFileSystemScanner::executableExtensions()
{
    static const QSet<QString> extensions{
        QStringLiteral("app"),       QStringLiteral("dylib"),       QStringLiteral("kext"),
        QStringLiteral("framework"), QStringLiteral("bundle"),      QStringLiteral("plugin"),
        QStringLiteral("xpc"),       QStringLiteral("sh"),          QStringLiteral("bash"),
        QStringLiteral("zsh"),       QStringLiteral("command"),     QStringLiteral("tool"),
        QStringLiteral("py"),        QStringLiteral("rb"),          QStringLiteral("pl"),
        QStringLiteral("php"),       QStringLiteral("applescript"), QStringLiteral("scpt"),
        QStringLiteral("js"),        QStringLiteral("vbs"),         QStringLiteral("pkg"),
        QStringLiteral("dmg"),       QStringLiteral("plist"),
        // This system's counterparts: shared objects, kernel modules, self-running images,
        // packages (read by name and content only), desktop entries and service units.
        QStringLiteral("so"),        QStringLiteral("ko"),          QStringLiteral("appimage"),
        QStringLiteral("deb"),       QStringLiteral("rpm"),         QStringLiteral("desktop"),
        QStringLiteral("service"),
    };
    return extensions;
}

bool DeepFileSystemScanner::isMachOFile(const QString& hostPath)
{
    return isMachOFile(platform::NativePath::fromText(hostPath));
}

bool DeepFileSystemScanner::hasShebangHeader(const QString& hostPath)
{
    return hasShebangHeader(platform::NativePath::fromText(hostPath));
}

bool DeepFileSystemScanner::shouldInspectFile(const QString& hostPath)
{
    return shouldInspectFile(platform::NativePath::fromText(hostPath));
}

bool DeepFileSystemScanner::isMachOFile(const platform::NativePath& hostPath)
{
    return startsWithMachOMagic(leadingBytes(hostPath, 4));
}

bool DeepFileSystemScanner::hasShebangHeader(const platform::NativePath& hostPath)
{
    return leadingBytes(hostPath, 2) == QByteArrayLiteral("#!");
}

bool DeepFileSystemScanner::shouldInspectFile(const platform::NativePath& hostPath)
{
    const QString extension = lowerExtension(hostPath.displayName());
    if (executableExtensions().contains(extension))
        return true;
    if (!extension.isEmpty())
        return false;
    const QByteArray leading = leadingBytes(hostPath, 4);
    return startsWithExecutableMagic(leading) || startsWithShebang(leading);
}

bool DeepFileSystemScanner::isElfFile(const platform::NativePath& hostPath)
{
    return ElfInspector::hasElfMagic(leadingBytes(hostPath, 4));
}

bool DeepFileSystemScanner::isRuledOutByName(const QString& name)
{
    const QString extension = lowerExtension(name);
    return !extension.isEmpty() && !executableExtensions().contains(extension);
}

std::optional<GuardFinding>
DeepFileSystemScanner::evaluateSingleFile(const QUrl& url, const SignatureEngine& signatureEngine,
                                          CodeSignValidator& codeSignValidator) const
{
    // The URL's encoded path is the file's bytes: a name that is not UTF-8 is read as itself.
    const std::optional<platform::NativePath> logical = platform::NativePath::fromLocalFileUrl(url);
    if (!logical)
        return std::nullopt;
    return evaluateFile(*logical, url, signatureEngine, codeSignValidator);
}

std::optional<GuardFinding> DeepFileSystemScanner::evaluateFile(const platform::NativePath& logical,
                                                                const QUrl& givenUrl,
                                                                const SignatureEngine& signatureEngine,
                                                                CodeSignValidator& codeSignValidator) const
{
    const QString name = logical.displayName();
    // An extension that is not listed rules the file out by name, before anything is opened.
    if (isRuledOutByName(name))
        return std::nullopt;
    // Only a regular file (links followed) is ever read: a FIFO or a device found in a
    // world-writable folder would otherwise hold the scan for ever. It is read once, front
    // to back: the selection's magic, the digest, the text rules and a small Mach-O file's
    // inspection all come from that one read.
    std::optional<ScannedFile> content =
        ScannedFile::open(m_hostPaths.map(logical), SignatureEngine::kTextStageBytes + 1);
    if (!content)
        return std::nullopt;
    const QString extension = lowerExtension(name);
    if (extension.isEmpty()) {
        const QByteArray& magic = content->leading(4);
        if (!startsWithExecutableMagic(magic) && !startsWithShebang(magic))
            return std::nullopt;
    }
    const QUrl url = givenUrl.isEmpty() ? logical.toLocalFileUrl() : givenUrl;
    FileFacts file{signatureEngine, url, name, content->size(), std::nullopt, logical, content->identity()};
    content->readThrough();
    file.digest = content->sha256();

    // A file of an installed package that matches what its package manager recorded is this
    // system's own: the validator then calls it a system file, and no rule makes it a finding.
    // It is asked only once a rule has fired, so clean files cost no package lookup.
    std::optional<CodeSigningReport> signing;
    const auto signingReport = [&]() -> const CodeSigningReport& {
        if (!signing)
            signing = codeSignValidator.validate(url);
        return *signing;
    };
    const auto isSystemFile = [&] { return signingReport().status == CodeSignStatus::appleSystem; };

    if (const std::optional<DetectionResult> byName = signatureEngine.evaluateFileName(file.name))
        return isSystemFile() ? std::nullopt
                              : std::optional(ruleFinding(file, *byName, std::nullopt, signingReport()));

    if (const std::optional<DetectionResult> byContent = signatureEngine.evaluateRead(*content)) {
        if (isSystemFile())
            return std::nullopt;
        std::optional<QString> md5;
        try {
            md5 = content->keptWholeFile()
                      ? platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::md5, content->kept())
                      : signatureEngine.computeMD5(url);
        } catch (const platform::FileSystemError&) {
        }
        return ruleFinding(file, *byContent, std::move(md5), signingReport());
    }

    if (startsWithMachOMagic(content->kept())) {
        if (signingReport().status == CodeSignStatus::invalidSignature)
            return file.finding(GuardSentence::of(GuardPhraseKind::titleTamperedMachO, {file.name}),
                                FindingCategory::invalidCodeSignature, ThreatSeverity::critical,
                                evidence(signingReport(), QStringLiteral("INVALID_MACHO_SIGNATURE"),
                                         QStringLiteral("CodeSignValidator")));
        // A file read whole is inspected from the bytes of the one read.
        const MachOInspectionReport report = content->keptWholeFile()
                                                 ? m_machOInspector.inspect(content->kept(), file.name)
                                                 : m_machOInspector.inspect(url);
        if (report.isSuspicious && !isSystemFile())
            return structureFinding(file, StructureSigns::of(report), signingReport());
    } else if (ElfInspector::hasElfMagic(content->kept())) {
        const ElfInspectionReport report =
            content->keptWholeFile() ? m_elfInspector.inspect(content->kept()) : m_elfInspector.inspect(url);
        if (report.isSuspicious && !isSystemFile())
            return structureFinding(file, StructureSigns::of(report), signingReport());
    }

    if (extension == QLatin1String("pkg")) {
        const PackageInspectionReport report = m_packageInspector->inspectPackage(url);
        if (report.isSuspicious)
            return packageFinding(file, report);
    }
    return std::nullopt;
}

} // namespace zelvix
