#include "CodeSignValidator.h"

#include "FileDigest.h"

#include <QFile>

#include <array>
#include <functional>

// The verdict rules of the code-signature validator over signing facts, and the trust
// anchors the kit ships.

namespace zelvix {
namespace {

using platform::SigningFacts;

bool anyName(const QStringList& names, const std::function<bool(const QString&)>& test)
{
    return std::any_of(names.begin(), names.end(), test);
}

bool isAppleSystemName(const QString& name)
{
    return name.contains(QLatin1String("Apple Software Archive")) ||
           name.contains(QLatin1String("Software Signing")) ||
           name.contains(QLatin1String("Apple Mac OS Application Signing")) ||
           name == QLatin1String("Apple Root CA");
}

std::optional<QString> firstName(const QStringList& names)
{
    return names.isEmpty() ? std::nullopt : std::optional<QString>(names.first());
}

/// A root certificate shipped as "<name>" in the kit's ":/CodeSigning/" resources, with
/// the SHA-256 of its DER bytes.
struct PinnedAnchor
{
    const char* resourceName;
    const char* sha256;
};

// The public roots that issue the Apple system, Mac App Store and Developer ID chains
// belong here once their DER files can be shipped (see Sources/QuorvaneKit/README.md, "Guard
// engines"). None ships now, so those verdicts are never given.
constexpr std::array<PinnedAnchor, 0> kPinnedAnchors{};

} // namespace

CodeSigningReport CodeSignValidator::classify(const SigningFacts& facts, bool chainAnchored)
{
    if (!facts.codeCreated || !facts.informationRead)
        return CodeSigningReport::unsignedDefault();

    CodeSigningReport report = CodeSigningReport::unsignedDefault();
    if (facts.uniqueHash)
        report.cdHash = QString::fromLatin1(facts.uniqueHash->toHex());
    report.entitlements = facts.entitlements;
    const QStringList& names = facts.certificateNames;
    const bool adHoc = facts.isAdHoc();

    auto signedBy = [&](CodeSignStatus status, bool notarized) {
        report.status = status;
        report.signerName = firstName(names);
        report.teamID = facts.teamIdentifier;
        report.authorities = names;
        report.isNotarized = notarized;
        return report;
    };

    if (facts.validityResult == SigningFacts::kUnsigned)
        return report;
    if (facts.validityResult != SigningFacts::kValid)
        return names.isEmpty() && !adHoc ? report : signedBy(CodeSignStatus::invalidSignature, false);
    if (adHoc) {
        report.status = CodeSignStatus::adHoc;
        report.signerName = CodeSigningReport::adHocSignerName();
        return report;
    }
    if (chainAnchored) {
        if (anyName(names, isAppleSystemName)) {
            signedBy(CodeSignStatus::appleSystem, true);
            report.signerName = report.signerName.value_or(QStringLiteral("Apple System"));
            report.teamID = report.teamID.value_or(QStringLiteral("APPLE"));
            return report;
        }
        if (anyName(names,
                    [](const QString& n) { return n.contains(QLatin1String("Apple Mac OS App Store")); }))
            return signedBy(CodeSignStatus::appStore, true);
        if (anyName(names,
                    [](const QString& n) { return n.contains(QLatin1String("Developer ID Application")); })) {
            const bool notarized = facts.hasNotarizationTicket || facts.hasTimestamp;
            return signedBy(notarized ? CodeSignStatus::developerIDNotarized
                                      : CodeSignStatus::developerIDUnnotarized,
                            notarized);
        }
    }
    if (!names.isEmpty())
        return signedBy(CodeSignStatus::selfSigned, false);
    return report;
}

CodeSigningReport CodeSignValidator::packaged(const platform::PackagedFile& file)
{
    CodeSigningReport report = CodeSigningReport::unsignedDefault();
    report.status = file.fromSignedSource ? CodeSignStatus::appleSystem : CodeSignStatus::selfSigned;
    report.signerName = file.package;
    report.authorities = {file.package};
    report.isNotarized = file.fromSignedSource;
    return report;
}

platform::TrustAnchors CodeSignValidator::builtinAnchors()
{
    QList<QByteArray> certificates;
    for (const PinnedAnchor& pinned : kPinnedAnchors) {
        QFile file(QStringLiteral(":/CodeSigning/") + QLatin1String(pinned.resourceName));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray der = file.readAll();
        if (platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, der) ==
            QLatin1String(pinned.sha256))
            certificates.append(der);
    }
    return platform::TrustAnchors::fromDer(certificates);
}

} // namespace zelvix
