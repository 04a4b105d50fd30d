/*
 * Converts the feed's JSON into an `UpdateManifest` and back, and tells whether the running system
 * meets the record's minimum. Decoding pairs a lookup, `required` or `optional`, with a reader for
 * the expected type such as `stringOf`. Lookups and readers report a fault through `fail`, which
 * throws, so `decode` yields either a complete record or an exception.
 */
#include "updater/UpdateManifest.h"

#include "updater/AppVersion.h"
#include "JsonWriter.h"
#include "updater/SystemCompatibility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvix {
namespace {

// Never returns, so the callers use it as a plain guard and carry on with a checked value. `what`
// completes the sentence after the key, as in: The update feed's "build" is missing.
[[noreturn]] void fail(const QString& key, const char* what)
{
    throw UpdateManifestError(
        QStringLiteral("The update feed's \"%1\" %2.").arg(key, QString::fromLatin1(what)));
}

QJsonValue required(const QJsonObject& object, const QString& key)
{
    // Looking up an absent key gives an undefined value, which is distinct from an explicit null,
    // so the two get different messages.
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        fail(key, "is missing");
    if (value.isNull())
        fail(key, "is null");
    return value;
}

QString stringOf(const QJsonValue& value, const QString& key)
{
    if (!value.isString())
        fail(key, "is not a string");
    return value.toString();
}

QStringList stringsOf(const QJsonValue& value, const QString& key)
{
    if (!value.isArray())
        fail(key, "is not a list of strings");
    QStringList strings;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            fail(key, "is not a list of strings");
        strings.append(item.toString());
    }
    return strings;
}

QUrl urlOf(const QJsonValue& value, const QString& key)
{
    // Strict mode rejects a malformed address instead of repairing it. Only the form is checked
    // here; the https rule for the archive is applied in `UpdateInstaller::downloadAndPrepare`.
    const QUrl url(stringOf(value, key), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        fail(key, "is not a well-formed address");
    return url;
}

std::int64_t integerOf(const QJsonValue& value, const QString& key)
{
    if (!value.isDouble())
        fail(key, "is not a number");
    // toInteger answers its default for a fraction or a value past 64 bits; two different
    // defaults tell such a value from a real 0 or 1.
    const qint64 first = value.toInteger(0);
    // For 1.5 the two calls give 0 and 1, which differ, so it is refused; 42 gives 42 both times
    // and passes.
    if (first != value.toInteger(1))
        fail(key, "is not a whole number within 64 bits");
    return first;
}

// A missing key and an explicit null both give `nullopt`, but a value of the wrong type still
// throws from `read`: being optional does not excuse a bad value.
template <typename T, typename Read>
std::optional<T> optional(const QJsonObject& object, const QString& key, Read read)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return read(value, key);
}

platform::JsonArray jsonStrings(const QStringList& strings)
{
    platform::JsonArray array;
    for (const QString& s : strings)
        array.emplace_back(s);
    return array;
}

} // namespace

bool UpdateManifest::isSystemCompatible() const
{
    const auto [major, minor, patch] = minimumVersionTriple();
    return platform::runningSystemIsAtLeast(major, minor, patch);
}

std::array<std::int64_t, 3> UpdateManifest::minimumVersionTriple() const
{
    // `minimumOSVersion` replaces `minimumSystemVersion` when present; the two are not compared.
    // Components 14 and 2 give {14, 2, 0}, and anything past the third is dropped.
    const QList<std::int64_t> parts =
        AppVersion::numericComponents(minimumOSVersion.value_or(minimumSystemVersion));
    std::array<std::int64_t, 3> triple{0, 0, 0};
    for (qsizetype i = 0; i < std::min<qsizetype>(3, parts.size()); ++i)
        triple[std::size_t(i)] = parts[i];
    return triple;
}

// The first fault ends the decoding, so a body with several reports just one. Keys that are not
// looked up here are ignored, which lets a feed carry extra ones. `version`, `sha256` and
// `signature` are checked only for being strings.
UpdateManifest UpdateManifest::decode(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // An empty body also ends here, since it is not a JSON document.
    if (parseError.error != QJsonParseError::NoError)
        throw UpdateManifestError(
            QStringLiteral("The update feed is not valid JSON: %1.").arg(parseError.errorString()));
    if (!document.isObject())
        throw UpdateManifestError(QStringLiteral("The update feed is not a JSON object."));
    const QJsonObject object = document.object();

    UpdateManifest manifest;
    manifest.version = stringOf(required(object, QStringLiteral("version")), QStringLiteral("version"));
    manifest.build = integerOf(required(object, QStringLiteral("build")), QStringLiteral("build"));
    manifest.downloadURL =
        urlOf(required(object, QStringLiteral("downloadURL")), QStringLiteral("downloadURL"));
    manifest.sha256 = stringOf(required(object, QStringLiteral("sha256")), QStringLiteral("sha256"));
    manifest.changelogURL =
        urlOf(required(object, QStringLiteral("changelogURL")), QStringLiteral("changelogURL"));
    manifest.minimumSystemVersion = stringOf(required(object, QStringLiteral("minimumSystemVersion")),
                                             QStringLiteral("minimumSystemVersion"));
    manifest.highlights =
        stringsOf(required(object, QStringLiteral("highlights")), QStringLiteral("highlights"));
    manifest.publishedAt =
        stringOf(required(object, QStringLiteral("publishedAt")), QStringLiteral("publishedAt"));
    manifest.signature = optional<QString>(object, QStringLiteral("signature"), stringOf);
    manifest.releaseNotes = optional<QStringList>(object, QStringLiteral("releaseNotes"), stringsOf);
    manifest.minimumOSVersion = optional<QString>(object, QStringLiteral("minimumOSVersion"), stringOf);
    return manifest;
}

QByteArray UpdateManifest::encode() const
{
    // The addresses are written fully encoded, a form that the strict parsing in `urlOf` accepts
    // when the record is decoded again.
    platform::JsonObject object{
        {QStringLiteral("version"), version},
        {QStringLiteral("build"), static_cast<long long>(build)},
        {QStringLiteral("downloadURL"), downloadURL.toString(QUrl::FullyEncoded)},
        {QStringLiteral("sha256"), sha256},
        {QStringLiteral("changelogURL"), changelogURL.toString(QUrl::FullyEncoded)},
        {QStringLiteral("minimumSystemVersion"), minimumSystemVersion},
        {QStringLiteral("highlights"), jsonStrings(highlights)},
        {QStringLiteral("publishedAt"), publishedAt},
    };
    // An absent optional is left out rather than written as null. Presence is what counts, not
    // content: an empty `releaseNotes` list is still written and decodes as present.
    if (signature)
        object.emplace_back(QStringLiteral("signature"), *signature);
    if (releaseNotes)
        object.emplace_back(QStringLiteral("releaseNotes"), jsonStrings(*releaseNotes));
    if (minimumOSVersion)
        object.emplace_back(QStringLiteral("minimumOSVersion"), *minimumOSVersion);
    return platform::JsonWriter::write(object);
}

} // namespace zelvix
