/*
 * Turns a scanned start-up entry into its stored JSON record and back, and derives the texts by
 * which an entry is compared, trusted and hashed. toJson and fromJson must agree on every key, and
 * idKey ties the writing and reading of the id's raw bytes together. The content digest stays out
 * of the record, equality and the hash; it enters only through trustKey, so a scan has to fill it
 * in before that key means anything.
 */
#include "PersistenceScanItem.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"
#include "StoredPath.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace zelvix {
namespace {

const QString idKey = QStringLiteral("id");

// The id's bytes as a stored record holds them: only beside an id that is not exact text.
std::optional<platform::NativePath> storedNativeId(const QJsonObject& record)
{
    // The key is checked first because most of the record's readers only need the plain id;
    // without it there are no separate bytes to recover.
    if (!record.contains(platform::StoredPath::bytesKey(idKey)))
        return std::nullopt;
    auto path = platform::StoredPath::read(record, idKey);
    // Bytes that turn out to be exact text are dropped, so nativeId stays set only where the id
    // cannot stand for the name by itself.
    if (!path || path->isExactText())
        return std::nullopt;
    return path;
}

} // namespace

QString PersistenceScanItem::identity() const
{
    return nativeId ? nativeId->identifier() : id;
}

platform::JsonValue PersistenceScanItem::toJson() const
{
    platform::JsonObject object{{idKey, id}};
    // The path is written into a scratch object and only its bytes member is copied over, since
    // the id text is already in the record and a second copy would duplicate the key.
    if (nativeId) {
        QJsonObject stored;
        platform::StoredPath::write(stored, idKey, *nativeId);
        const QString bytesKey = platform::StoredPath::bytesKey(idKey);
        if (stored.contains(bytesKey))
            object.emplace_back(bytesKey, stored.value(bytesKey).toString());
    }
    object.emplace_back(QStringLiteral("name"), name.polish());
    object.emplace_back(QStringLiteral("nameSentence"), name.toJson());
    object.emplace_back(QStringLiteral("category"), FindingCategories::rawValue(category));
    if (configurationURL)
        object.emplace_back(QStringLiteral("configurationURL"), GuardJson::urlText(*configurationURL));
    if (executableURL)
        object.emplace_back(QStringLiteral("executableURL"), GuardJson::urlText(*executableURL));
    if (label)
        object.emplace_back(QStringLiteral("label"), *label);
    object.emplace_back(QStringLiteral("arguments"), GuardJson::stringArray(arguments));
    object.emplace_back(QStringLiteral("runAtLoad"), runAtLoad);
    object.emplace_back(QStringLiteral("isOrphaned"), isOrphaned);
    object.emplace_back(QStringLiteral("suspiciousReasons"),
                        GuardJson::stringArray(GuardSentences::polish(suspiciousReasons)));
    object.emplace_back(QStringLiteral("suspiciousReasonSentences"),
                        GuardSentences::toJson(suspiciousReasons));
    object.emplace_back(QStringLiteral("rawMetadata"), GuardJson::stringMap(rawMetadata));
    return object;
}

PersistenceScanItem PersistenceScanItem::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    const QString metadataKey = QStringLiteral("rawMetadata");
    // The plain reads are for members toJson always writes, the optional ones for those it leaves
    // out. contentDigest is not set here, so a restored item has an empty one.
    return PersistenceScanItem{
        .id = o.string(QStringLiteral("id")),
        .name = GuardSentence::stored(o, QStringLiteral("nameSentence"), QStringLiteral("name")),
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
        .configurationURL = o.optionalUrl(QStringLiteral("configurationURL")),
        .executableURL = o.optionalUrl(QStringLiteral("executableURL")),
        .label = o.optionalString(QStringLiteral("label")),
        .arguments = o.stringArray(QStringLiteral("arguments")),
        .runAtLoad = o.boolean(QStringLiteral("runAtLoad")),
        .isOrphaned = o.boolean(QStringLiteral("isOrphaned")),
        .suspiciousReasons = GuardSentences::stored(o, QStringLiteral("suspiciousReasonSentences"),
                                                    QStringLiteral("suspiciousReasons")),
        .rawMetadata = GuardJson::readStringMap(o.required(metadataKey), o.member(metadataKey)),
        .nativeId = storedNativeId(o.object()),
    };
}

QString PersistenceScanItem::trustKey() const
{
    // With an empty digest the text ends in "#sha256=", which isTrustKey does not accept.
    return identity() + QStringLiteral("#sha256=") + contentDigest;
}

bool PersistenceScanItem::isTrustKey(const QString& allowlistEntry)
{
    // The pattern is tied to the end only, so whatever id precedes it may itself contain "#".
    // Exactly 64 lowercase hex digits are needed; uppercase ones do not match.
    static const QRegularExpression form(QStringLiteral("#sha256=[0-9a-f]{64}$"));
    return form.match(allowlistEntry).hasMatch();
}

bool operator==(const PersistenceScanItem& a, const PersistenceScanItem& b)
{
    return a.id == b.id && a.name == b.name && a.category == b.category && a.configurationURL == b.configurationURL &&
           a.executableURL == b.executableURL && a.label == b.label && a.arguments == b.arguments &&
           a.runAtLoad == b.runAtLoad && a.isOrphaned == b.isOrphaned && a.suspiciousReasons == b.suspiciousReasons &&
           a.rawMetadata == b.rawMetadata && a.nativeId == b.nativeId;
}

size_t qHash(const PersistenceScanItem& item, size_t seed) noexcept
{
    // Sentences are hashed by their Polish text while equality compares the sentences themselves,
    // so two unequal items may share a hash. An absent nativeId counts as empty bytes.
    return GuardHasher(seed)
        .add(item.id)
        .add(item.name.polish())
        .add(item.category)
        .add(item.configurationURL)
        .add(item.executableURL)
        .add(item.label)
        .add(item.arguments)
        .add(item.runAtLoad)
        .add(item.isOrphaned)
        .add(GuardSentences::polish(item.suspiciousReasons))
        .add(item.rawMetadata)
        .add(item.nativeId ? item.nativeId->bytes() : QByteArray())
        .result();
}

} // namespace zelvix
