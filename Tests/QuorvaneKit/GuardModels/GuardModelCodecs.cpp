/*
 * Lets tests push JSON through any of the security models without knowing the C++ type: each codec
 * decodes into its record and encodes that record again, hidden behind `std::function`. A test
 * typically takes a pair from `guardGoldens`, loads the bytes with `guardFixture`, finds the codec
 * by the pair's name and compares the output. The names are the only link between the two tables,
 * so they must match exactly. Both tables are built on first use and live until the program ends,
 * so references to them stay valid.
 */
#include "GuardModelCodecs.h"

#include "BrowserExtensionItem.h"
#include "DylibAuditResult.h"
#include "GuardFinding.h"
#include "GuardJson.h"
#include "GuardShieldStatus.h"
#include "NetworkConnectionItem.h"
#include "PrivacyAccessEvent.h"
#include "QuarantineRecord.h"
#include "RealTimeSecurityAlert.h"
#include "ScanScope.h"
#include "ScanSession.h"
#include "TCCPermissionEntry.h"
#include "TestEnvironment.h"

#include <QFile>

#include <stdexcept>

namespace zelvix::test {
namespace {

// T appears only inside the two lambdas, which is what lets different records share one vector. T
// needs a static `fromJson` and support in `GuardJson::decode` and `encode`.
template <class T> GuardModelCodec codec(const char* name)
{
    return {
        QString::fromLatin1(name),
        [](const QByteArray& bytes) { return GuardJson::encode(GuardJson::decode<T>(bytes)); },
        [](const QJsonValue& value) { return GuardJson::encode(T::fromJson(value)); },
    };
}

// Quarantine records have their own metadata file form, so this codec bypasses `GuardJson`.
GuardModelCodec metadataCodec()
{
    return {
        QStringLiteral("QuarantineRecord"),
        [](const QByteArray& bytes) {
            return QuarantineRecord::fromMetadataFile(bytes).metadataFileContents();
        },
        [](const QJsonValue& value) {
            // A parsed value carries no date convention, so ISO 8601 is named here; both routes
            // end in `metadataFileContents`, which keeps their outputs comparable.
            return QuarantineRecord::fromJson(value, {QString(), platform::JsonDateForm::iso8601})
                .metadataFileContents();
        },
    };
}

} // namespace

const std::vector<GuardModelCodec>& guardModelCodecs()
{
    static const std::vector<GuardModelCodec> codecs = {
        codec<CodeSigningReport>("CodeSigningReport"),
        codec<ThreatEvidence>("ThreatEvidence"),
        codec<GuardFinding>("GuardFinding"),
        codec<ScanScope>("ScanScope"),
        codec<ScanSession>("ScanSession"),
        metadataCodec(),
        codec<GuardShieldStatus>("GuardShieldStatus"),
        codec<PrivacyAccessEvent>("PrivacyAccessEvent"),
        codec<TCCPermissionEntry>("TCCPermissionEntry"),
        codec<NetworkConnectionItem>("NetworkConnectionItem"),
        codec<BrowserExtensionItem>("BrowserExtensionItem"),
        codec<RealTimeSecurityAlert>("RealTimeSecurityAlert"),
        codec<DylibAuditItem>("DylibAuditItem"),
        codec<DylibAuditResult>("DylibAuditResult"),
    };
    return codecs;
}

const GuardModelCodec& guardModelCodec(const QString& name)
{
    // A linear, case-sensitive search; with duplicate names the first entry would win.
    for (const GuardModelCodec& codec : guardModelCodecs())
        if (codec.name == name)
            return codec;
    // An unknown name throws, since there is no entry to return a reference to.
    throw std::invalid_argument("no codec named " + name.toStdString());
}

QByteArray guardFixture(const QString& fileName)
{
    QFile file(fixturePath(QStringLiteral("GuardModels/") + fileName));
    // Throws instead of returning empty bytes, which a test could mistake for input the decoder
    // refused.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + fileName.toStdString());
    return file.readAll();
}

const std::vector<GuardGolden>& guardGoldens()
{
    // A list of pairs, since `ScanScope` and `NetworkConnectionItem` have two files each. Not
    // every codec has a golden: `CodeSigningReport`, `ThreatEvidence` and `DylibAuditItem` have
    // none of their own.
    static const std::vector<GuardGolden> goldens = {
        {QStringLiteral("GuardFinding.json"), QStringLiteral("GuardFinding")},
        {QStringLiteral("ScanSession.json"), QStringLiteral("ScanSession")},
        {QStringLiteral("ScanScope-customPaths.json"), QStringLiteral("ScanScope")},
        {QStringLiteral("ScanScope-quickPersistence.json"), QStringLiteral("ScanScope")},
        {QStringLiteral("metadata.json"), QStringLiteral("QuarantineRecord")},
        {QStringLiteral("GuardShieldStatus.json"), QStringLiteral("GuardShieldStatus")},
        {QStringLiteral("PrivacyAccessEvent.json"), QStringLiteral("PrivacyAccessEvent")},
        {QStringLiteral("TCCPermissionEntry.json"), QStringLiteral("TCCPermissionEntry")},
        {QStringLiteral("NetworkConnectionItem-listening.json"), QStringLiteral("NetworkConnectionItem")},
        {QStringLiteral("NetworkConnectionItem-established.json"), QStringLiteral("NetworkConnectionItem")},
        {QStringLiteral("BrowserExtensionItem.json"), QStringLiteral("BrowserExtensionItem")},
        {QStringLiteral("RealTimeSecurityAlert.json"), QStringLiteral("RealTimeSecurityAlert")},
        {QStringLiteral("DylibAuditResult.json"), QStringLiteral("DylibAuditResult")},
    };
    return goldens;
}

} // namespace zelvix::test
