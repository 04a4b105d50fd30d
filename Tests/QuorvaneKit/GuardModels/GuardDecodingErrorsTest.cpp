// Bad input for every decoder: each row names the fault, the kind of error and where it is.

#include "GuardModelCodecs.h"

#include "GuardModelDecodingError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
using Kind = GuardModelDecodingError::Kind;

namespace {

// `value` with the member at `path` replaced, or removed when `replacement` is none.
QJsonValue mutated(const QJsonValue& value, QStringList path, const std::optional<QJsonValue>& replacement)
{
    // The path arrives by value, so each level of recursion takes one step off its own copy and
    // the caller's list stays whole. It must hold at least one step on entry. For
    // "evidence/codeSigning/authorities" the calls take "evidence", then "codeSigning", and act on
    // "authorities" at the third level.
    const QString step = path.takeFirst();
    if (value.isArray()) {
        // Qt's JSON containers are values, so this is a copy. The edit reaches the root only
        // because each level returns its changed container and the level above stores it back.
        QJsonArray array = value.toArray();
        // A step inside an array has to be a decimal index that exists there. Text that is no
        // number would turn into 0 and change the first element instead.
        const int index = step.toInt();
        // An element can be replaced but not removed: a path that ends in an index needs a
        // replacement, because it is dereferenced here without a test. A removal may still pass
        // through an array, as "findings/1/isQuarantined" does, since its last step is an object
        // key.
        array[index] = path.isEmpty() ? *replacement : mutated(array[index], path, replacement);
        return array;
    }
    // A value that is not an object turns into an empty one here, so a misspelt step in the middle
    // of a path raises no error and adds a new member instead. Check new paths against the
    // fixture.
    QJsonObject object = value.toObject();
    // Only the last step removes. With steps left, the absent replacement is passed further down.
    if (path.isEmpty() && !replacement)
        object.remove(step);
    else
        object[step] = path.isEmpty() ? *replacement : mutated(object[step], path, replacement);
    return object;
}

// `path` is split at slashes, with array indexes written as plain numbers, and `replacement` is
// JSON text, so a string needs its own quotes inside the literal. A null pointer removes the
// member.
QByteArray applyMutation(const QByteArray& golden, const char* path, const char* replacement)
{
    // The optional keeps two cases apart: a null pointer leaves it empty and removes the key,
    // while the text "null" fills it with a JSON null and keeps the key.
    std::optional<QJsonValue> value;
    // A QJsonDocument holds an array or an object at its root, so a bare value such as 0 is parsed
    // as [0] and then taken out again.
    if (replacement)
        value = QJsonDocument::fromJson(QByteArray("[") + replacement + "]").array().at(0);
    const QJsonValue root =
        mutated(QJsonDocument::fromJson(golden).object(), QString::fromUtf8(path).split(u'/'), value);
    // The whole document is written anew, so whitespace and key order may differ from the golden
    // file, not just the mutated member.
    return QJsonDocument(root.toObject()).toJson(QJsonDocument::Compact);
}

// Runs `input` through the named codec and passes only if it throws GuardModelDecodingError with
// the given kind and path. Any other exception is not caught here and ends the calling test before
// its remaining rows.
void expectFailure(const QString& codecName, const QByteArray& input, Kind kind, const char* at,
                   const char* message = nullptr)
{
    SCOPED_TRACE(input.left(160).toStdString());
    try {
        const QByteArray output = guardModelCodec(codecName).reencode(input);
        // This failure is non-fatal, so a row that decodes by mistake is reported with its output
        // and the caller's loop goes on.
        ADD_FAILURE() << "decoded as " << output.toStdString();
    } catch (const GuardModelDecodingError& error) {
        EXPECT_EQ(int(error.kind()), int(kind)) << error.what();
        // The expected path joins keys with dots and puts indexes in brackets, as in
        // "items[2].processPID". An empty string stands for the root.
        EXPECT_EQ(error.codingPath(), QString::fromUtf8(at)) << error.what();
        // The exact text is compared only for callers that pass one, but the description below
        // must be non-empty for every error.
        if (message) {
            EXPECT_EQ(error.debugDescription(), QString::fromUtf8(message));
        }
        EXPECT_FALSE(error.description().isEmpty());
    }
}

} // namespace

// Each row makes one change to a golden file and expects the error to point at it. A missing key
// is reported at the object that lacks it, so removing "findings/1/isQuarantined" gives
// "findings[1]", while a bad value is reported at its own path.
TEST(GuardDecodingErrorsTest, MutatedGoldenFilesFailWhereTheFaultIs)
{
    const struct
    {
        const char* fixture;
        const char* codec;
        // Slash-separated, as applyMutation reads it, unlike the dotted form in `at`.
        const char* path;
        const char* replacement; // none: the key is removed
        // In these rows a wrong JSON type gives typeMismatch, and a right type with an
        // unacceptable value gives dataCorrupted. A pid of 2147483648 is a number, but one more
        // than a signed 32-bit integer can hold, so it is the latter.
        Kind kind;
        const char* at;
    } rows[] = {
        {"GuardFinding.json", "GuardFinding", "isIgnored", nullptr, Kind::keyNotFound, ""},
        {"GuardFinding.json", "GuardFinding", "isQuarantined", nullptr, Kind::keyNotFound, ""},
        {"GuardFinding.json", "GuardFinding", "isIgnored", "0", Kind::typeMismatch, "isIgnored"},
        {"GuardFinding.json", "GuardFinding", "title", "null", Kind::valueNotFound, "title"},
        {"GuardFinding.json", "GuardFinding", "titleSentence", R"({"kind":"titleNoSuchKind","values":[]})",
         Kind::dataCorrupted, "titleSentence.kind"},
        {"GuardFinding.json", "GuardFinding", "titleSentence", "7", Kind::typeMismatch, "titleSentence"},
        {"GuardFinding.json", "GuardFinding", "id", R"("3F2504E0")", Kind::dataCorrupted, "id"},
        {"GuardFinding.json", "GuardFinding", "id", R"("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}")",
         Kind::dataCorrupted, "id"},
        {"GuardFinding.json", "GuardFinding", "targetURL", R"("")", Kind::dataCorrupted, "targetURL"},
        {"GuardFinding.json", "GuardFinding", "executableURL", R"("not a url")", Kind::dataCorrupted,
         "executableURL"},
        {"GuardFinding.json", "GuardFinding", "severity", R"("Krytyczny")", Kind::dataCorrupted, "severity"},
        {"GuardFinding.json", "GuardFinding", "severity", R"("Critical")", Kind::dataCorrupted, "severity"},
        {"GuardFinding.json", "GuardFinding", "category", R"j("Agent użytkownika (LaunchAgent)")j",
         Kind::dataCorrupted, "category"},
        {"GuardFinding.json", "GuardFinding", "detectedAt", R"("2025-03-14T09:26:53Z")", Kind::typeMismatch,
         "detectedAt"},
        {"GuardFinding.json", "GuardFinding", "detectedAt", "1e300", Kind::dataCorrupted, "detectedAt"},
        {"GuardFinding.json", "GuardFinding", "evidence/matchedStrings", nullptr, Kind::keyNotFound,
         "evidence"},
        {"GuardFinding.json", "GuardFinding", "evidence/fileSize", "9223372036854775808", Kind::dataCorrupted,
         "evidence.fileSize"},
        {"GuardFinding.json", "GuardFinding", "evidence/fileSize", "1.5", Kind::dataCorrupted,
         "evidence.fileSize"},
        {"GuardFinding.json", "GuardFinding", "evidence/rawPlistContent/RunAtLoad", "1", Kind::typeMismatch,
         "evidence.rawPlistContent.RunAtLoad"},
        {"GuardFinding.json", "GuardFinding", "evidence/rawPlistContent/Label", "{}", Kind::typeMismatch,
         "evidence.rawPlistContent.Label"},
        {"GuardFinding.json", "GuardFinding", "evidence/codeSigning/authorities", nullptr, Kind::keyNotFound,
         "evidence.codeSigning"},
        {"ScanSession.json", "ScanSession", "findings/1/isQuarantined", nullptr, Kind::keyNotFound,
         "findings[1]"},
        {"ScanSession.json", "ScanSession", "findings", "{}", Kind::typeMismatch, "findings"},
        {"ScanSession.json", "ScanSession", "durationSeconds", R"("12.5")", Kind::typeMismatch,
         "durationSeconds"},
        {"metadata.json", "QuarantineRecord", "quarantinedAt", "763630013", Kind::typeMismatch,
         "quarantinedAt"},
        {"metadata.json", "QuarantineRecord", "quarantinedAt", R"("2025-03-14T09:26:53.123Z")",
         Kind::dataCorrupted, "quarantinedAt"},
        {"metadata.json", "QuarantineRecord", "category", R"("Sygnatura złośliwego oprogramowania")",
         Kind::dataCorrupted, "category"},
        {"metadata.json", "QuarantineRecord", "originalOwnerUID", "4294967296", Kind::dataCorrupted,
         "originalOwnerUID"},
        {"metadata.json", "QuarantineRecord", "originalOwnerGID", "-1", Kind::dataCorrupted,
         "originalOwnerGID"},
        {"metadata.json", "QuarantineRecord", "originalPosixPermissions", R"("0644")", Kind::typeMismatch,
         "originalPosixPermissions"},
        {"GuardShieldStatus.json", "GuardShieldStatus", "isClamAVSocketConnected", nullptr, Kind::keyNotFound,
         ""},
        {"GuardShieldStatus.json", "GuardShieldStatus", "activeThreatsCount", nullptr, Kind::keyNotFound, ""},
        {"PrivacyAccessEvent.json", "PrivacyAccessEvent", "deviceType", R"("Mikrofon")", Kind::dataCorrupted,
         "deviceType"},
        {"PrivacyAccessEvent.json", "PrivacyAccessEvent", "pid", "2147483648", Kind::dataCorrupted, "pid"},
        {"TCCPermissionEntry.json", "TCCPermissionEntry", "service", R"("camera")", Kind::dataCorrupted,
         "service"},
        {"TCCPermissionEntry.json", "TCCPermissionEntry", "codeSigning/authorities", nullptr,
         Kind::keyNotFound, "codeSigning"},
        {"TCCPermissionEntry.json", "TCCPermissionEntry", "codeSigning/isNotarized", nullptr,
         Kind::keyNotFound, "codeSigning"},
        {"TCCPermissionEntry.json", "TCCPermissionEntry", "codeSigning/status", R"("Unsigned")",
         Kind::dataCorrupted, "codeSigning.status"},
        {"TCCPermissionEntry.json", "TCCPermissionEntry", "codeSigning/entitlements", "[]",
         Kind::typeMismatch, "codeSigning.entitlements"},
        {"NetworkConnectionItem-listening.json", "NetworkConnectionItem", "pid", "2147483648",
         Kind::dataCorrupted, "pid"},
        {"NetworkConnectionItem-listening.json", "NetworkConnectionItem", "pid", "-2147483649",
         Kind::dataCorrupted, "pid"},
        {"NetworkConnectionItem-listening.json", "NetworkConnectionItem", "verdict", R"("untrustedAlert")",
         Kind::dataCorrupted, "verdict"},
        {"NetworkConnectionItem-listening.json", "NetworkConnectionItem", "state", R"j("(LISTEN)")j",
         Kind::dataCorrupted, "state"},
        {"NetworkConnectionItem-listening.json", "NetworkConnectionItem", "protocolType", R"("tcp")",
         Kind::dataCorrupted, "protocolType"},
        {"NetworkConnectionItem-established.json", "NetworkConnectionItem", "remotePort", R"("4444")",
         Kind::typeMismatch, "remotePort"},
        {"BrowserExtensionItem.json", "BrowserExtensionItem", "permissions", nullptr, Kind::keyNotFound, ""},
        {"BrowserExtensionItem.json", "BrowserExtensionItem", "permissions/1", "null", Kind::typeMismatch,
         "permissions[1]"},
        {"BrowserExtensionItem.json", "BrowserExtensionItem", "browser", R"("Edge")", Kind::dataCorrupted,
         "browser"},
        {"RealTimeSecurityAlert.json", "RealTimeSecurityAlert", "category",
         R"("Sygnatura złośliwego oprogramowania")", Kind::dataCorrupted, "category"},
        {"RealTimeSecurityAlert.json", "RealTimeSecurityAlert", "canQuarantine", nullptr, Kind::keyNotFound,
         ""},
        {"RealTimeSecurityAlert.json", "RealTimeSecurityAlert", "messageSentence/values", R"(["Aktualizacja.pkg"])",
         Kind::dataCorrupted, "messageSentence.values"},
        {"RealTimeSecurityAlert.json", "RealTimeSecurityAlert", "message", nullptr, Kind::keyNotFound, ""},
        {"DylibAuditResult.json", "DylibAuditResult", "suspiciousCount", nullptr, Kind::keyNotFound, ""},
        {"DylibAuditResult.json", "DylibAuditResult", "items/1/category", R"("envInsertAppBundle")",
         Kind::dataCorrupted, "items[1].category"},
        {"DylibAuditResult.json", "DylibAuditResult", "items/2/processPID", "2147483648", Kind::dataCorrupted,
         "items[2].processPID"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " " + row.path);
        // The fixture is fetched again for each row, so no mutation carries over into the next.
        const QByteArray golden = guardFixture(QString::fromLatin1(row.fixture));
        expectFailure(QString::fromLatin1(row.codec), applyMutation(golden, row.path, row.replacement),
                      row.kind, row.at);
    }
}

// Removes one top-level key at a time and expects keyNotFound at the root for each.
TEST(GuardDecodingErrorsTest, EveryMetadataKeyIsRequired)
{
    const QByteArray golden = guardFixture(QStringLiteral("metadata.json"));
    const QJsonObject object = QJsonDocument::fromJson(golden).object();
    // A fixture that failed to parse would give an empty object, and the loop below would then
    // pass without testing anything. The count has to change along with the keys of the fixture.
    ASSERT_EQ(object.size(), 11);
    // The keys come from the untouched object and each call mutates the original bytes, so exactly
    // one key is missing per round.
    for (const QString& key : object.keys())
        expectFailure(QStringLiteral("QuarantineRecord"),
                      applyMutation(golden, key.toUtf8().constData(), nullptr), Kind::keyNotFound, "");
}

// These inputs are written out whole, because a wrong root or broken syntax can't be made by
// swapping one member of a golden file.
TEST(GuardDecodingErrorsTest, WrongShapesAndBrokenBytesFail)
{
    // Expected for two keys, for none, and also for {"quick":{}}, which has a single key that
    // ScanScope does not know.
    const char* const oneKey = "Invalid number of keys found, expected one.";
    const struct
    {
        const char* codec;
        const char* input;
        Kind kind;
        const char* at;
        // Null leaves the message text unchecked.
        const char* message;
    } rows[] = {
        {"ScanScope", R"({"quickPersistence":{},"fullDriveScan":{}})", Kind::typeMismatch, "", oneKey},
        {"ScanScope", R"({})", Kind::typeMismatch, "", oneKey},
        {"ScanScope", R"({"quick":{}})", Kind::typeMismatch, "", oneKey},
        {"ScanScope", R"({"quickPersistence":true})", Kind::typeMismatch, "quickPersistence", nullptr},
        {"ScanScope", R"({"customPaths":{}})", Kind::keyNotFound, "customPaths", nullptr},
        {"ScanScope", R"({"customPaths":{"_0":"file:///a"}})", Kind::typeMismatch, "customPaths._0", nullptr},
        {"ScanScope", R"({"customPaths":{"_0":["not a url"]}})", Kind::dataCorrupted, "customPaths._0[0]",
         nullptr},
        {"ScanScope", R"([{"quickPersistence":{}}])", Kind::typeMismatch, "", nullptr},
        {"CodeSigningReport", R"({"status":"unsigned","isNotarized":false,"authorities":[1]})",
         Kind::typeMismatch, "authorities[0]", nullptr},
        {"CodeSigningReport", R"({"status":"unsigned","isNotarized":"false","authorities":[]})",
         Kind::typeMismatch, "isNotarized", nullptr},
        {"GuardShieldStatus", "", Kind::dataCorrupted, "", nullptr},
        {"GuardShieldStatus", "nul", Kind::dataCorrupted, "", nullptr},
        {"GuardShieldStatus", R"("isUSBSentryActive")", Kind::dataCorrupted, "", nullptr},
        {"GuardShieldStatus", R"({"isUSBSentryActive":true} trailing)", Kind::dataCorrupted, "", nullptr},
    };
    for (const auto& row : rows)
        expectFailure(QString::fromLatin1(row.codec), QByteArray(row.input), row.kind, row.at, row.message);
}

// Cuts every golden file at three lengths and expects corrupt data at the root, since incomplete
// JSON fails as a whole before any member can be blamed.
TEST(GuardDecodingErrorsTest, TruncatedGoldenFilesFail)
{
    for (const GuardGolden& golden : guardGoldens()) {
        const QByteArray bytes = guardFixture(golden.fileName);
        // The lengths keep the first byte, the first half, and all but the last byte. The last
        // case needs a fixture that ends in its closing brace: with a trailing newline, the cut
        // would leave complete JSON. The cast gives the list a single element type.
        for (qsizetype length : {qsizetype(1), bytes.size() / 2, bytes.size() - 1})
            expectFailure(golden.codecName, bytes.left(length), Kind::dataCorrupted, "");
    }
}
