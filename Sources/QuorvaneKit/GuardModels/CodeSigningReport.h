#pragma once

#include "CodeSignStatus.h"
#include "GuardDecodingContext.h"
#include "JsonValue.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The code-signature verdict of an executable with its details, as the validator reports it.
/// A value: fixed at construction by convention, copied freely between threads.
struct CodeSigningReport
{
    CodeSignStatus status = CodeSignStatus::unsigned_;
    /// The signer's name, normally the common name of the signing certificate.
    std::optional<QString> signerName;
    std::optional<QString> teamID;
    /// The code-directory hash as lower-case hex, two digits per byte, no separators.
    std::optional<QString> cdHash;
    bool isNotarized = false;
    /// Common names of the signing chain, signing certificate first.
    QStringList authorities;
    /// Entitlements, each value in its textual form; none (not an empty map) when the
    /// signature carries none. Key order does not matter for equality.
    std::optional<QMap<QString, QString>> entitlements;

    /// The report of a record whose signature was not examined: `unsigned`, nothing else.
    static CodeSigningReport unsignedDefault();
    /// The signer's name the validator records for an ad-hoc signature, which no certificate
    /// names (screens show their own words for it).
    static QString adHocSignerName();

    /// Members in field order; absent optionals are left out, `authorities` always written.
    platform::JsonValue toJson() const;
    static CodeSigningReport fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const CodeSigningReport&, const CodeSigningReport&) = default;
};

size_t qHash(const CodeSigningReport& report, size_t seed = 0) noexcept;

} // namespace zelvix
