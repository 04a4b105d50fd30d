#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace zelvix {

/// A feed body that is not a valid update record; the description names the first fault.
class UpdateManifestError : public std::runtime_error
{
public:
    explicit UpdateManifestError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

/// One record of the update feed: the offered version, where its archive lies and the
/// publisher's signature over it. A plain value.
struct UpdateManifest
{
    QString version;
    std::int64_t build = 0;
    QUrl downloadURL;
    /// The archive's SHA-256 as hexadecimal digits; letter case does not matter.
    QString sha256;
    QUrl changelogURL;
    QString minimumSystemVersion;
    QStringList highlights;
    /// Kept verbatim, never parsed.
    QString publishedAt;
    /// Base64 of the publisher's Ed25519 signature (see `UpdateSignature`).
    std::optional<QString> signature;
    std::optional<QStringList> releaseNotes;
    std::optional<QString> minimumOSVersion;

    bool operator==(const UpdateManifest&) const = default;

    /// Whether the running system can run the offered version. The minimums name macOS
    /// versions, which a Linux host does not have: there the answer is always yes.
    bool isSystemCompatible() const;
    /// The minimum that the compatibility rule uses as major, minor and patch (missing ones 0).
    std::array<std::int64_t, 3> minimumVersionTriple() const;

    /// Decodes one feed body strictly: each required key present with a value of its type,
    /// `build` integral within 64 bits, URLs well formed. Throws `UpdateManifestError`.
    static UpdateManifest decode(const QByteArray& body);
    /// The record in the same form: the required keys always, the optional ones when present.
    QByteArray encode() const;
};

} // namespace zelvix
