#include "QuarantineRecord.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue QuarantineRecord::toJson(platform::JsonDateForm dateForm) const
{
    return platform::JsonObject{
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
}

QuarantineRecord QuarantineRecord::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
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
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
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
        .add(record.category)
        .result();
}

} // namespace zelvix
