#include "updater/UpdatePreparation.h"

#include "updater/AppVersion.h"
#include "BundleInfo.h"
#include "FileDigest.h"
#include "texts/Text.h"
#include "updater/UpdateArchiveExtractor.h"
#include "updater/UpdateInstallError.h"
#include "updater/UpdateSignature.h"
#include "UserFacingError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvix::UpdatePreparation {
namespace {

using Kind = UpdateInstallError::Kind;

} // namespace

void verifyArchive(const UpdateManifest& manifest, const QString& archivePath, const QByteArray& publicKey)
{
    switch (UpdateSignature::verify(publicKey, manifest.signature.value_or(QString()), manifest.version,
                                    manifest.sha256)) {
    case UpdateSignature::Verdict::valid:
        break;
    case UpdateSignature::Verdict::missing:
        throw UpdateInstallError(Kind::signatureMissing);
    case UpdateSignature::Verdict::mismatch:
        throw UpdateInstallError(Kind::signatureMismatch);
    }
    QString digest;
    try {
        digest = platform::FileDigest::sha256(archivePath);
    } catch (const UserFacingError&) {
        throw UpdateInstallError(Kind::hashMismatch);
    }
    if (digest.compare(manifest.sha256, Qt::CaseInsensitive) != 0) {
        QFile::remove(archivePath);
        throw UpdateInstallError(Kind::hashMismatch);
    }
}

QString unpackAndCheck(const QString& runFolder, const Expected& expected)
{
    const QString archive = runFolder + QStringLiteral("/update.zip");
    const QString work = runFolder + QStringLiteral("/work");
    if (!QDir().mkdir(work))
        throw UpdateInstallError(Kind::fileSystemFailed, t("updateErrorCannotCreate"_key, work));
    UpdateArchiveExtractor::extract(archive, work);
    QFile::remove(archive);
    const QString bundle = locateBundle(work);
    validateBundle(bundle, expected);
    return bundle;
}

QString locateBundle(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(u'.') || entry.suffix() != QStringLiteral("app"))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            return entry.absoluteFilePath();
    }
    throw UpdateInstallError(Kind::bundleNotFound);
}

void validateBundle(const QString& bundle, const Expected& expected)
{
    const platform::BundleInfo info = platform::BundleInfo::read(bundle);
    if (info.keys().isEmpty())
        throw UpdateInstallError(Kind::bundleNotFound);
    const std::optional<QString> identifier = info.identifier();
    if (!identifier || expected.bundleIdentifier.isEmpty() || *identifier != expected.bundleIdentifier)
        throw UpdateInstallError(Kind::bundleIdentifierMismatch);
    const std::optional<QString> version = info.shortVersion();
    if (!version || !AppVersion::isNewer(*version, expected.runningVersion))
        throw UpdateInstallError(Kind::notNewerVersion);
    if (*version != expected.signedVersion)
        throw UpdateInstallError(Kind::signatureMismatch);
}

} // namespace zelvix::UpdatePreparation
