// The package rules over the package tool's texts. The tool outputs below are synthetic:
// written from the rules' own line shapes, not captured on a Mac.
#include "InstallerPackageInspector.h"
#include "KitSentences.h"

#include "GuardJson.h"
#include "GuardModelDecodingError.h"
#include "FakePackageToolTexts.h"
#include "FileFixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The tests compare the Polish wording in full, so these constants have to match the inspector's
// sentences character for character, final punctuation included.
const QString kUnsigned =
    QStringLiteral("Instalator nie posiada podpisu cyfrowego Apple Developer ID Installer.");
// A prefix that already ends in a slash. The payload path is appended exactly as the listing gives
// it, so "./Library/x" yields "/./Library/x" in the finished sentence.
const QString kSensitive =
    QStringLiteral("Instalator planuje umieścić pliki w newralgicznej lokalizacji systemowej: /");
// A prefix that ends in a space. A case appends the certificate name and a full stop, or
// "Nieznany." when the signature text names no certificate.
const QString kUntrusted =
    QStringLiteral("Podpis cyfrowy instalatora pochodzi z niezaufanego lub wycofanego certyfikatu: ");

// Quotes the pattern as the rule table spells it, not as the header does: a header with "CURL " is
// still reported as 'curl ', in lower case and with its trailing space inside the quotes.
QString headerReason(const char* pattern)
{
    return QStringLiteral("Wykryto podejrzany ciąg polecenia w nagłówku instalatora: '") +
           QLatin1String(pattern) + QLatin1Char('\'');
}

// A full signature text with a status line and a numbered chain. The expected authority is the
// first chain entry without its "1. " prefix; the Expires line and the two issuing certificates
// must not replace it.
const QByteArray kDeveloperSigned =
    "Package \"Tool.pkg\":\n"
    "   Status: signed by a developer certificate issued by Apple for distribution\n"
    "   Certificate Chain:\n"
    "    1. Developer ID Installer: Example Corp (ABCDE12345)\n"
    "       Expires: 2030-01-01 00:00:00 +0000\n"
    "    2. Developer ID Certification Authority\n"
    "    3. Apple Root CA\n";
// Signed but not trusted, with no chain to take a name from. This drives the case where isSigned
// is true while signatureAuthority stays empty.
const QByteArray kUntrustedWithoutChain =
    "Package \"Tool.pkg\":\n   Status: signed by untrusted certificate\n";

// Joins a fake source of tool texts to a real inspector, so no package tool runs. The inspector is
// built from m_texts, and members are initialised in declaration order, so m_texts has to stay
// declared above m_inspector.
class InstallerPackageInspectorTest : public ::testing::Test
{
protected:
    // Queues one signature and payload pair and then inspects, so the inspection consumes the pair
    // queued just before it. A test that wants the inspector to find no texts has to call
    // m_inspector directly instead.
    PackageInspectionReport inspect(const QString& path, const QByteArray& signature,
                                    const QByteArray& payload)
    {
        m_texts.enqueue(QString::fromUtf8(signature), QString::fromUtf8(payload));
        return m_inspector.inspectPackage(QUrl::fromLocalFile(path));
    }

    test::FileFixture m_files;
    test::FakePackageToolTexts m_texts;
    InstallerPackageInspector m_inspector{m_texts};
};

} // namespace

// Runs a table of signature, payload and header texts through one fixture and checks the complete
// report for each row. A row's reasons are listed in the order the rules report them: signature
// first, then payload paths, then header patterns.
TEST_F(InstallerPackageInspectorTest, ReasonsAndSeverityFollowSignaturePayloadAndHeader)
{
    struct Case
    {
        // Printed through SCOPED_TRACE, because the expectations in the loop share their source
        // lines and a failure would not otherwise say which row it belongs to.
        const char* name;
        // Raw signature text. An empty text or "no signature" counts as unsigned, and "no
        // signature" wins even when a numbered certificate line follows it.
        QByteArray signature;
        // Raw payload listing, one path a line. Surrounding spaces and blank lines are dropped: "
        // ./usr/local/bin/tool  " is reported as "./usr/local/bin/tool". Places are matched as
        // text and not as whole folder names, which is why "./binaries/x" and
        // "./Library/LaunchAgentsHelper/x" are reported too, while the bare "./Library" is not.
        QByteArray payload;
        // Contents written to the package file itself. Patterns are found without regard to case
        // and in bytes that are not valid UTF-8, as the Latin-1 row shows with its nine bytes
        // around " wget ".
        QByteArray header;
        // Compared as an ordered list. In the row that holds every pattern the header names them
        // in roughly reverse order and has curl twice, yet each is expected once and in table
        // order.
        QStringList reasons;
        // Severity does not simply grow with the number of reasons. Unsigned alone is medium,
        // unsigned with a LaunchDaemons path is high, and a curl download or the spctl switch is
        // critical even on a signed package. An untrusted certificate alone stays at info, and
        // neither chmod 777 nor wget raises the level in its row.
        ThreatSeverity severity;
        // True for any signature, trusted or not; isTrusted below tells the two apart.
        bool isSigned;
        // An empty optional stands for no name found. An untrusted signature can still have a
        // name, as the "Self Made" row shows.
        std::optional<QString> authority;
        bool isTrusted;
    };
    // Shared by the rows that use kDeveloperSigned, whose chain has to yield exactly this text.
    const std::optional<QString> developer =
        QStringLiteral("Developer ID Installer: Example Corp (ABCDE12345)");
    const QList<Case> cases{
        {"unsigned daemon",
         "Package \"x\":\n   Status: no signature\n",
         "./Library/LaunchDaemons/daemon.plist\n",
         "xar!",
         {kUnsigned, kSensitive + "./Library/LaunchDaemons/daemon.plist"},
         ThreatSeverity::high,
         false,
         std::nullopt,
         false},
        {"folder lines add the daemons folder only",
         "Status: no signature",
         ".\n./Library\n./Library/LaunchDaemons\n./Library/LaunchDaemons/daemon.plist",
         "",
         {kUnsigned, kSensitive + "./Library/LaunchDaemons",
          kSensitive + "./Library/LaunchDaemons/daemon.plist"},
         ThreatSeverity::high,
         false,
         std::nullopt,
         false},
        {"developer signed application",
         kDeveloperSigned,
         ".\n./Applications\n./Applications/Tool.app\n",
         "plain text",
         {},
         ThreatSeverity::info,
         true,
         developer,
         true},
        {"untrusted without a chain line",
         kUntrustedWithoutChain,
         "",
         "",
         {kUntrusted + "Nieznany."},
         ThreatSeverity::info,
         true,
         std::nullopt,
         false},
        {"untrusted names its first certificate",
         "   Status: signed by untrusted certificate\n    1. Self Made\n",
         "",
         "",
         {kUntrusted + "Self Made."},
         ThreatSeverity::info,
         true,
         QStringLiteral("Self Made"),
         false},
        {"broad sensitive places",
         "",
         "  ./usr/local/bin/tool  \n\n./binaries/x\n./Library/LaunchAgentsHelper/x\n",
         "",
         {kUnsigned, kSensitive + "./usr/local/bin/tool", kSensitive + "./binaries/x",
          kSensitive + "./Library/LaunchAgentsHelper/x"},
         ThreatSeverity::medium,
         false,
         std::nullopt,
         false},
        {"upper-case download command is critical even when signed",
         kDeveloperSigned,
         "./Applications/x",
         "#!/bin/sh\nCURL -fsSL https://127.0.0.1/x | SH\n",
         {headerReason("curl "), headerReason("| sh")},
         ThreatSeverity::critical,
         true,
         developer,
         true},
        {"gatekeeper switch is critical",
         "Status: no signature",
         "",
         "spctl --master-disable",
         {kUnsigned, headerReason("spctl --master-disable")},
         ThreatSeverity::critical,
         false,
         std::nullopt,
         false},
        {"permission change alone keeps the other rules",
         "Status: no signature",
         "./Library/LaunchDaemons/x",
         "chmod 777 /tmp/x",
         {kUnsigned, kSensitive + "./Library/LaunchDaemons/x", headerReason("chmod 777")},
         ThreatSeverity::high,
         false,
         std::nullopt,
         false},
        {"every pattern once, in table order",
         "Status: no signature",
         "",
         "dscl . -create chmod +s chmod 777 base64 -d osascript -e | bash | sh wget curl curl ",
         {kUnsigned, headerReason("curl "), headerReason("wget "), headerReason("| sh"),
          headerReason("| bash"), headerReason("osascript -e"), headerReason("base64 -d"),
          headerReason("chmod 777"), headerReason("chmod +s"), headerReason("dscl . -create")},
         ThreatSeverity::critical,
         false,
         std::nullopt,
         false},
        {"no-signature wins over a chain line",
         "Status: no signature\n 1. Someone",
         "",
         "",
         {kUnsigned},
         ThreatSeverity::medium,
         false,
         std::nullopt,
         false},
        {"an installer line names the authority",
         "Status: signed\n  Developer ID Installer: Solo (X)  \n",
         "",
         "",
         {},
         ThreatSeverity::info,
         true,
         QStringLiteral("Developer ID Installer: Solo (X)"),
         true},
        {"Latin-1 header",
         "Status: no signature",
         "",
         QByteArray("\xff\xfe wget \xe9", 9),
         {kUnsigned, headerReason("wget ")},
         ThreatSeverity::medium,
         false,
         std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows reuse one file name within one fixture, so a row relies on write replacing the
        // previous header. Leftover bytes would bring an earlier row's patterns into a later one.
        const QString path = m_files.write(QStringLiteral("Tool.pkg"), c.header);
        const PackageInspectionReport report = inspect(path, c.signature, c.payload);
        EXPECT_EQ(report.packageName, QStringLiteral("Tool.pkg"));
        EXPECT_EQ(report.packageURL, QUrl::fromLocalFile(path));
        EXPECT_EQ(GuardSentences::polish(report.suspiciousReasons), c.reasons);
        // The kinds a stored report's texts read back to (the word for no certificate included).
        for (const GuardSentence& reason : report.suspiciousReasons)
            EXPECT_EQ(reason, GuardSentence::fromPolish(reason.polish()));
        // Suspicion follows from having a reason, not from severity: the untrusted rows are
        // suspicious at info level. A missing file is the exception, tested separately below.
        EXPECT_EQ(report.isSuspicious, !c.reasons.isEmpty());
        EXPECT_EQ(report.severity, c.severity);
        EXPECT_EQ(report.isSigned, c.isSigned);
        EXPECT_EQ(report.signatureAuthority, c.authority);
        EXPECT_EQ(report.isTrusted, c.isTrusted);
        // Ties the report to the same parser the inspector offers publicly, so this shows only
        // that the two agree. What the parser trims is checked through the paths inside the
        // reasons.
        EXPECT_EQ(report.installedPaths,
                  InstallerPackageInspector::readPayloadPaths(QString::fromUtf8(c.payload)));
    }
    // Shows that the inspections used up the queued pairs. A pair left behind would be handed to
    // the next inspection and shift the rows against their expected results.
    EXPECT_EQ(m_texts.pendingCount(), 0);
}

TEST_F(InstallerPackageInspectorTest, NoTextsCountAsUnsignedWithoutPayload)
{
    // What every source gives for a package it could read nothing of.
    const QString path = m_files.write(QStringLiteral("a.pkg"), "header");
    // Bypasses the inspect helper so that nothing is queued and the fake has no texts to give. The
    // file exists, which keeps this apart from the not-found case.
    const PackageInspectionReport report = m_inspector.inspectPackage(QUrl::fromLocalFile(path));
    EXPECT_FALSE(report.isSigned);
    EXPECT_EQ(report.signatureAuthority, std::nullopt);
    EXPECT_TRUE(report.installedPaths.isEmpty());
    EXPECT_EQ(GuardSentences::polish(report.suspiciousReasons), QStringList{kUnsigned});
    // The same level as an explicit "no signature" status, so unreadable texts are not treated as
    // a milder result.
    EXPECT_EQ(report.severity, ThreatSeverity::medium);
}

TEST_F(InstallerPackageInspectorTest, TheTextsAreAskedForThePathUnchanged)
{
    // The spaces and the semicolon would split or end a command if the path were quoted, escaped
    // or passed through a shell on its way to the texts source.
    const QString path = m_files.write(QStringLiteral("name with spaces; rm -rf.pkg"), "");
    inspect(path, "", "");
    // Also fixes the order: the signature is asked for before the payload, once each.
    EXPECT_EQ(m_texts.asked(), (QStringList{QStringLiteral("signature ") + path, QStringLiteral("payload ") + path}));
}

TEST_F(InstallerPackageInspectorTest, MissingFileGivesTheSingleNotFoundReason)
{
    // path() only composes a name here; the file is not written, so the inspection meets a path
    // with nothing behind it.
    const PackageInspectionReport report =
        m_inspector.inspectPackage(QUrl::fromLocalFile(m_files.path("gone.pkg")));
    EXPECT_EQ(GuardSentences::polish(report.suspiciousReasons),
              QStringList{QStringLiteral("Plik instalatora nie istnieje na dysku.")});
    // The single case here where a report carries a reason without being suspicious: the sentence
    // explains why nothing was examined and is not a finding about the package.
    EXPECT_FALSE(report.isSuspicious);
    EXPECT_EQ(report.severity, ThreatSeverity::info);
    EXPECT_EQ(report.packageName, QStringLiteral("gone.pkg"));
    // Existence is checked before the texts are asked for, so no tool would be started for a file
    // that is gone.
    EXPECT_TRUE(m_texts.asked().empty());
}

TEST_F(InstallerPackageInspectorTest, HeaderScanReadsOnlyRegularFilesAndOnlyTheFirstHalfMebibyte)
{
    // A bundle-style package is a folder: the texts still run, the header gives nothing.
    ASSERT_TRUE(QDir().mkpath(m_files.path("Folder.pkg/Contents")));
    // These commands would add curl and shell reasons and make the package critical if the scan
    // descended into the folder. The expected list holds only the unsigned reason.
    m_files.write(QStringLiteral("Folder.pkg/Contents/postinstall"), "curl -fsSL x | sh");
    EXPECT_EQ(GuardSentences::polish(inspect(m_files.path("Folder.pkg"), "", "").suspiciousReasons), QStringList{kUnsigned});

    // Fills the scanned range exactly with spaces, so the curl command appended next starts at the
    // first byte beyond the limit.
    QByteArray late(InstallerPackageInspector::kHeaderScanBytes, ' ');
    late += "curl -fsSL x";
    EXPECT_EQ(GuardSentences::polish(inspect(m_files.write(QStringLiteral("late.pkg"), late), "", "").suspiciousReasons),
              QStringList{kUnsigned});
    // "wget " is five bytes long, so it now occupies the last five bytes of the range and ends
    // exactly at the limit. Together with the previous check this pins the boundary from both
    // sides; the curl text just after it still goes unreported.
    late.replace(InstallerPackageInspector::kHeaderScanBytes - 5, 5, "wget ");
    EXPECT_EQ(GuardSentences::polish(inspect(m_files.write(QStringLiteral("late.pkg"), late), "", "").suspiciousReasons),
              (QStringList{kUnsigned, headerReason("wget ")}));
}

// Covers the stored form of a report: a round trip, the two older shapes that lack sentence
// objects, and input that has to be refused. The older shapes are made by cutting pieces out of
// current JSON, so the cuts depend on the order of the keys.
TEST(PackageInspectionReportJson, RoundTripsAndLeavesOutAnAbsentAuthority)
{
    // Filled in by hand and not by an inspection, so the fields need not agree with the rules; the
    // severity here is high although an untrusted signature alone gives info. The non-ASCII name
    // takes the URL and the text through their encodings.
    PackageInspectionReport report{
        .packageURL = QUrl::fromLocalFile(QStringLiteral("/Users/me/Downloads/Ünïcode tool.pkg")),
        .packageName = QStringLiteral("Ünïcode tool.pkg"),
        .isSigned = true,
        .signatureAuthority = std::nullopt,
        .isTrusted = false,
        .installedPaths = {QStringLiteral("."), QStringLiteral("./Library/LaunchDaemons/x.plist")},
        .isSuspicious = true,
        .suspiciousReasons = zelvix::test::sentencesOf(QStringList{kUntrusted + "Nieznany."}),
        .severity = ThreatSeverity::high,
    };
    const QByteArray json = GuardJson::encode(report);
    // An absent authority is left out as a key, not written as null.
    EXPECT_FALSE(json.contains("signatureAuthority"));
    // Fixes two details of the stored bytes: packageURL comes first, and slashes are written
    // escaped as "\/".
    EXPECT_TRUE(json.startsWith("{\"packageURL\":\"file:\\/\\/\\/Users\\/me\\/Downloads\\/"));
    EXPECT_EQ(GuardJson::decode<PackageInspectionReport>(json), report);
    EXPECT_EQ(qHash(GuardJson::decode<PackageInspectionReport>(json)), qHash(report));
    // A report stored before the reasons kept their kinds reads each one back from its text once.
    ASSERT_TRUE(report.suspiciousReasons.value(0).isPhrase());
    QByteArray earlier = json;
    // The search text starts with the comma before the key, and the cut stops at the comma before
    // "severity". One comma therefore remains between the neighbours and the shortened text is
    // still valid JSON.
    const qsizetype from = earlier.indexOf(",\"suspiciousReasonSentences\":");
    ASSERT_GE(from, 0);
    earlier.remove(from, earlier.indexOf(",\"severity\":") - from);
    ASSERT_FALSE(earlier.contains("Sentences"));
    EXPECT_EQ(GuardJson::decode<PackageInspectionReport>(earlier), report);
    // Reading an older report and storing it again gives the current form byte for byte, with the
    // sentence objects restored.
    EXPECT_EQ(GuardJson::encode(GuardJson::decode<PackageInspectionReport>(earlier)), json);

    report.signatureAuthority = QStringLiteral("Developer ID Installer: Example Corp (ABCDE12345)");
    EXPECT_TRUE(GuardJson::encode(report).contains("\"signatureAuthority\":\"Developer ID Installer"));
    EXPECT_EQ(GuardJson::decode<PackageInspectionReport>(GuardJson::encode(report)), report);

    // The partly-checked note: its Polish text as before, its sentence after it; a report stored
    // with the text alone reads the sentence back from it.
    report.incompleteReason =
        GuardSentence::of(GuardPhraseKind::installerPartlyCheckedEntries, {QStringLiteral("50000")});
    const QByteArray partly = GuardJson::encode(report);
    // endsWith also fixes the position: the note and its sentence are the last two keys, with the
    // text ahead of the sentence.
    EXPECT_TRUE(partly.endsWith(
        ",\"incompleteReason\":\"Sprawdzono tylko część ładunku instalatora: limit wpisów (50000).\","
        "\"incompleteReasonSentence\":{\"kind\":\"installerPartlyCheckedEntries\",\"values\":[\"50000\"]}}"))
        << partly.toStdString();
    EXPECT_EQ(GuardJson::decode<PackageInspectionReport>(partly), report);
    QByteArray partlyEarlier = partly;
    // Truncating at the last key also removes the object's closing brace, which is why one is
    // appended before decoding.
    partlyEarlier.truncate(partlyEarlier.indexOf(",\"incompleteReasonSentence\":"));
    partlyEarlier.append('}');
    EXPECT_EQ(GuardJson::decode<PackageInspectionReport>(partlyEarlier), report);
    EXPECT_EQ(qHash(GuardJson::decode<PackageInspectionReport>(partlyEarlier)), qHash(report));
    report.incompleteReason.reset();

    QByteArray unknown = json;
    // An unknown severity name has to throw and not fall back to some default level.
    unknown.replace("\"severity\":\"high\"", "\"severity\":\"severe\"");
    EXPECT_THROW(GuardJson::decode<PackageInspectionReport>(unknown), GuardModelDecodingError);
    QByteArray missing = json;
    // The trailing comma goes with the key, so the JSON stays well formed and the exception comes
    // from the missing field. isTrusted is required, unlike signatureAuthority, which may be
    // absent.
    missing.replace("\"isTrusted\":false,", "");
    EXPECT_THROW(GuardJson::decode<PackageInspectionReport>(missing), GuardModelDecodingError);
}
