/*
 * Converts a quarantine record to and from JSON, including the metadata bytes kept with the item.
 * Each of its two locations travels as URL text and, where text cannot carry the path exactly, as
 * a second member with the path's bytes; the path accessors prefer those bytes. The threat also
 * has two forms, a Polish text and a sentence, and the second can be derived from the first.
 * toJson and fromJson must agree on member names, and the two metadata functions on the date form.
 */
#include "QuarantineRecord.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"
#include "StoredPath.h"

#include <QJsonObject>

namespace zelvix {
namespace {

// The byte keys are derived from these two names. toJson and fromJson spell the same URL members
// as literals, so the spellings must change together.
const QString originalKey = QStringLiteral("originalURL");
const QString vaultKey = QStringLiteral("vaultURL");
const QString sealKey = QStringLiteral("seal");

// The bytes key of a URL member, in the stored-record form every record shares; nothing for
// a path that its URL's text carries whole.
void addBytes(platform::JsonObject& object, const QString& key, const platform::NativePath& path)
{
    if (path.isEmpty() || path.isExactText())
        return;
    // A scratch object takes StoredPath's output and only the bytes member is copied out, so
    // nothing it writes under `key` can collide with the URL text already in the record.
    QJsonObject stored;
    platform::StoredPath::write(stored, key, path);
    const QString bytesKey = platform::StoredPath::bytesKey(key);
    if (stored.contains(bytesKey))
        object.emplace_back(bytesKey, stored.value(bytesKey).toString());
}

// The bytes stored beside a URL member; empty when there are none (or they do not decode).
platform::NativePath bytesBeside(const QJsonValue& json, const QString& key)
{
    const QString bytesKey = platform::StoredPath::bytesKey(key);
    const QJsonObject object = json.toObject();
    if (!object.contains(bytesKey))
        return {};
    // Only the bytes are read: the text under the key is a URL, not a path.
    const QJsonObject stored{{key, QString()}, {bytesKey, object.value(bytesKey)}};
    // A failed read becomes an empty path, which makes pathOf fall back to the URL rather than
    // failing the whole record.
    return platform::StoredPath::read(stored, key).value_or(platform::NativePath());
}

// Without bytes the URL's path is used with its percent escapes undone: "/tmp/a%20b" gives "/tmp/a
// b".
platform::NativePath pathOf(const platform::NativePath& bytes, const QUrl& url)
{
    return bytes.isEmpty() ? platform::NativePath::fromText(url.path(QUrl::FullyDecoded)) : bytes;
}

} // namespace

QuarantineRecord QuarantineRecord::withThreatSentence() const
{
    QuarantineRecord made = *this;
    if (!made.threatSentence)
        made.threatSentence = GuardSentence::fromPolish(threatName);
    return made;
}

GuardSentence QuarantineRecord::threat() const
{
    // The dereference relies on withThreatSentence leaving the optional set. The derived sentence
    // is not kept, so a record without one derives it again on each call.
    return threatSentence ? *threatSentence : *withThreatSentence().threatSentence;
}

platform::NativePath QuarantineRecord::originalPath() const
{
    return pathOf(originalNativePath, originalURL);
}

platform::NativePath QuarantineRecord::vaultPath() const
{
    return pathOf(vaultNativePath, vaultURL);
}

platform::JsonValue QuarantineRecord::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonObject object{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("originalURL"), GuardJson::urlText(originalURL)},
        {QStringLiteral("vaultURL"), GuardJson::urlText(vaultURL)},
        {QStringLiteral("quarantinedAt"), platform::JsonWriter::date(quarantinedAt, dateForm)},
        {QStringLiteral("fileSizeBytes"), qint64(fileSizeBytes)},
        {QStringLiteral("originalPosixPermissions"), qint64(originalPosixPermissions)},
        {QStringLiteral("originalOwnerUID"), originalOwnerUID},
        {QStringLiteral("originalOwnerGID"), originalOwnerGID},
        {QStringLiteral("sha256"), sha256},
        {QStringLiteral("threatName"), threatName},
        {QStringLiteral("category"), FindingCategories::rawValue(category)},
    };
    // Encoding does not derive a missing sentence; a caller that wants it stored must encode the
    // result of withThreatSentence.
    if (threatSentence)
        object.emplace_back(QStringLiteral("threatSentence"), threatSentence->toJson());
    addBytes(object, originalKey, originalNativePath);
    addBytes(object, vaultKey, vaultNativePath);
    // A missing seal member reads back as an empty string, so leaving it out loses nothing.
    if (!seal.isEmpty())
        object.emplace_back(sealKey, seal);
    return object;
}

QuarantineRecord QuarantineRecord::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // Designated initialisers must follow the declaration order of the struct, so a new field goes
    // in at its declared place. The seal and the byte members are read from the raw JSON instead
    // of through `o`: a seal that is absent or not a string simply comes out empty.
    return QuarantineRecord{
        .id = o.uuid(QStringLiteral("id")),
        .originalURL = o.url(QStringLiteral("originalURL")),
        .vaultURL = o.url(QStringLiteral("vaultURL")),
        .quarantinedAt = o.date(QStringLiteral("quarantinedAt")),
        .fileSizeBytes = o.integer(QStringLiteral("fileSizeBytes")),
        .originalPosixPermissions = o.integer(QStringLiteral("originalPosixPermissions")),
        .originalOwnerUID = o.uint32(QStringLiteral("originalOwnerUID")),
        .originalOwnerGID = o.uint32(QStringLiteral("originalOwnerGID")),
        .sha256 = o.string(QStringLiteral("sha256")),
        .threatName = o.string(QStringLiteral("threatName")),
        .threatSentence = GuardSentence::storedUnder(o, QStringLiteral("threatSentence")),
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
        .originalNativePath = bytesBeside(json, originalKey),
        .vaultNativePath = bytesBeside(json, vaultKey),
        .seal = json.toObject().value(sealKey).toString(),
    };
}

QByteArray QuarantineRecord::metadataFileContents() const
{
    platform::JsonWriter::Options options;
    options.prettyPrinted = true;
    options.sortedKeys = true;
    return platform::JsonWriter::write(toJson(platform::JsonDateForm::iso8601), options);
}

QuarantineRecord QuarantineRecord::fromMetadataFile(const QByteArray& contents)
{
    return GuardJson::decode<QuarantineRecord>(contents, platform::JsonDateForm::iso8601);
}

size_t qHash(const QuarantineRecord& record, size_t seed) noexcept
{
    // Covers the fields that operator== compares, but takes the sentence by its Polish text.
    // Records that differ only in the sentence's kind or values may therefore collide, while equal
    // records still hash alike. An absent sentence counts as an empty text.
    return GuardHasher(seed)
        .add(record.id)
        .add(record.originalURL)
        .add(record.vaultURL)
        .add(record.quarantinedAt)
        .add(record.fileSizeBytes)
        .add(record.originalPosixPermissions)
        .add(record.originalOwnerUID)
        .add(record.originalOwnerGID)
        .add(record.sha256)
        .add(record.threatName)
        .add(record.threatSentence ? record.threatSentence->polish() : QString())
        .add(record.category)
        .add(record.originalNativePath.bytes())
        .add(record.vaultNativePath.bytes())
        .add(record.seal)
        .result();
}

} // namespace zelvix
