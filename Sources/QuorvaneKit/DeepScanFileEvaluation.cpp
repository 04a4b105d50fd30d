// Which files the deep scans look into, and how one file becomes at most one finding.
#include "DeepFileSystemScanner.h"

#include "FileSystemError.h"
#include "PackageFolders.h"
#include "RegularFile.h"

#include <QFileInfo>
#include <QtEndian>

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

QString lowerExtension(const platform::NativePath& path)
{
    return platform::PackageFolders::pathExtension(path.displayName()).toLower();
}

ThreatEvidence evidence(CodeSigningReport signing, const QString& rule, const QString& engine,
                        QStringList matchedStrings = {}, std::optional<QString> md5 = std::nullopt)
{
    ThreatEvidence result;
    result.md5 = std::move(md5);
    result.codeSigning = std::move(signing);
    result.matchedRuleName = rule;
    result.detectionEngine = engine;
    result.matchedStrings = std::move(matchedStrings);
    return result;
}

// What every finding of one file shares; the caller fills in its kind.
struct FileFacts
{
    const SignatureEngine& signatureEngine;
    QUrl url;
    QString name;
    qint64 size = 0;

    // The digest is taken only for a file that yields a finding.
    QString sha256() const
    {
        try {
            return signatureEngine.computeSHA256(url);
        } catch (const platform::FileSystemError&) {
            return QStringLiteral("none");
        }
    }

    GuardFinding finding(QString title, FindingCategory category, ThreatSeverity severity,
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
        };
    }
};

GuardFinding ruleFinding(const FileFacts& file, const DetectionResult& result, std::optional<QString> md5,
                         CodeSigningReport signing)
{
    return file.finding(
        result.threatName + QStringLiteral(" w ") + file.name, FindingCategory::malwareSignature,
        result.severity,
        evidence(std::move(signing), result.matchedRule, result.engine, {result.details}, std::move(md5)));
}

GuardFinding machOFinding(const FileFacts& file, const MachOInspectionReport& report,
                          CodeSigningReport signing)
{
    QString title = QStringLiteral("Podejrzana binarka Mach-O: ");
    FindingCategory category = FindingCategory::suspiciousEntropy;
    ThreatSeverity severity = ThreatSeverity::medium;
    if (report.hasWXSegments) {
        title = QStringLiteral("Naruszenie W^X w binarce: ");
        category = FindingCategory::memoryWXViolation;
        severity = ThreatSeverity::critical;
    } else if (report.isPacked) {
        title = QStringLiteral("Spakowany plik wykonywalny: ");
        category = FindingCategory::packedBinary;
        severity = ThreatSeverity::high;
    } else if (report.hasSuspiciousRPaths) {
        title = QStringLiteral("Podatność RPATH Hijacking: ");
        category = FindingCategory::rpathHijacking;
        severity = ThreatSeverity::high;
    }
    return file.finding(title + file.name, category, severity,
                        evidence(std::move(signing), QStringLiteral("MACHO_INSPECTOR_SUSPICIOUS"),
                                 QStringLiteral("MachOInspector"), report.suspiciousReasons));
}

GuardFinding packageFinding(const FileFacts& file, const PackageInspectionReport& report)
{
    CodeSigningReport signing = CodeSigningReport::unsignedDefault();
    if (report.isTrusted)
        signing.status = CodeSignStatus::developerIDNotarized;
    return file.finding(QStringLiteral("Podejrzany pakiet instalacyjny: ") + file.name,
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
    const QByteArray bytes = leadingBytes(hostPath, 4);
    if (bytes.size() < 4)
        return false;
    const quint32 value = qFromLittleEndian<quint32>(bytes.constData());
    return machoMagics().contains(value) || machoMagics().contains(qbswap(value));
}

bool DeepFileSystemScanner::hasShebangHeader(const platform::NativePath& hostPath)
{
    return leadingBytes(hostPath, 2) == QByteArrayLiteral("#!");
}

bool DeepFileSystemScanner::shouldInspectFile(const platform::NativePath& hostPath)
{
    const QString extension = lowerExtension(hostPath);
    if (executableExtensions().contains(extension))
        return true;
    if (!extension.isEmpty())
        return false;
    return isMachOFile(hostPath) || hasShebangHeader(hostPath);
}

std::optional<GuardFinding>
DeepFileSystemScanner::evaluateSingleFile(const QUrl& url, const SignatureEngine& signatureEngine,
                                          CodeSignValidator& codeSignValidator) const
{
    // The URL's encoded path is the file's bytes: a name that is not UTF-8 is read as itself.
    const std::optional<platform::NativePath> logical = platform::NativePath::fromLocalFileUrl(url);
    if (!logical)
        return std::nullopt;
    const platform::NativePath hostPath = m_hostPaths.map(*logical);
    FileFacts file{signatureEngine, url, logical->displayName()};
    // Only a regular file (links followed) is ever read: a FIFO or a device found in a
    // world-writable folder would otherwise hold the scan for ever.
    try {
        file.size = platform::RegularFile::open(hostPath, {}).size();
    } catch (const platform::FileSystemError&) {
        return std::nullopt;
    }
    if (!shouldInspectFile(hostPath))
        return std::nullopt;

    if (const std::optional<DetectionResult> byName = signatureEngine.evaluateFileName(file.name))
        return ruleFinding(file, *byName, std::nullopt, codeSignValidator.validate(url));

    if (const std::optional<DetectionResult> byContent = signatureEngine.evaluateSynchronously(url)) {
        std::optional<QString> md5;
        try {
            md5 = signatureEngine.computeMD5(url);
        } catch (const platform::FileSystemError&) {
        }
        return ruleFinding(file, *byContent, std::move(md5), codeSignValidator.validate(url));
    }

    if (isMachOFile(hostPath)) {
        CodeSigningReport signing = codeSignValidator.validate(url);
        if (signing.status == CodeSignStatus::invalidSignature)
            return file.finding(QStringLiteral("Zmanipulowana binarka Mach-O: ") + file.name,
                                FindingCategory::invalidCodeSignature, ThreatSeverity::critical,
                                evidence(std::move(signing), QStringLiteral("INVALID_MACHO_SIGNATURE"),
                                         QStringLiteral("CodeSignValidator")));
        const MachOInspectionReport report = m_machOInspector.inspect(url);
        if (report.isSuspicious)
            return machOFinding(file, report, std::move(signing));
    }

    if (lowerExtension(hostPath) == QLatin1String("pkg")) {
        const PackageInspectionReport report = m_packageInspector->inspectPackage(url);
        if (report.isSuspicious)
            return packageFinding(file, report);
    }
    return std::nullopt;
}

} // namespace zelvix
