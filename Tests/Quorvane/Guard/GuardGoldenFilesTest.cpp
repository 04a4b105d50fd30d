/*
 * Holds the JSON codecs of the guard models to stored golden files in two ways. The first test
 * decodes and encodes each listed file and requires the very same bytes, which fixes key order,
 * spacing and escaping. That cannot notice a value misread in a way that is undone on writing, so
 * the second test compares decoded fields with values written out by hand.
 */
#include "GuardModelCodecs.h"

#include "DylibAuditResult.h"
#include "GuardJson.h"
#include "QuarantineRecord.h"
#include "ScanScope.h"
#include "ScanSession.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Turns seconds counted from the start of 2001 in UTC into a date. For example, 763630000 is
// 2025-03-14 07:26:40.
QDateTime referenceDate(double seconds)
{
    // Goes through whole milliseconds, so the half second in 763630013.5 is kept.
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).addMSecs(qint64(seconds * 1000));
}

} // namespace

TEST(GuardGoldenFilesTest, EveryGoldenFileRoundTripsByteForByte)
{
    for (const GuardGolden& golden : guardGoldens()) {
        // Names the file in each failure below, since the loop runs the same checks on all of
        // them.
        SCOPED_TRACE(golden.fileName.toStdString());
        const QByteArray bytes = guardFixture(golden.fileName);
        ASSERT_FALSE(bytes.isEmpty());
        // A decoding error is turned into a failure of this one file, and the loop goes on with
        // the next.
        try {
            EXPECT_EQ(guardModelCodec(golden.codecName).reencode(bytes).toStdString(), bytes.toStdString());
        } catch (const GuardModelDecodingError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(GuardGoldenFilesTest, GoldenFilesDecodeToTheValuesTheyDescribe)
{
    const ScanSession session =
        GuardJson::decode<ScanSession>(guardFixture(QStringLiteral("ScanSession.json")));
    EXPECT_EQ(GuardJson::uuidText(session.id), QStringLiteral("F47AC10B-58CC-4372-A567-0E02B2C3D479"));
    EXPECT_EQ(session.startedAt, referenceDate(763630000));
    EXPECT_EQ(session.durationSeconds, 12.5);
    ASSERT_EQ(session.findings.size(), 2);
    const GuardFinding& full = session.findings[0];
    // A space, '#' and '%' all have a meaning in URLs. Getting them back as written shows that the
    // path was escaped and unescaped exactly once.
    EXPECT_EQ(full.targetURL.toLocalFile(),
              QStringLiteral("/Users/ala/Library/LaunchAgents/com.example.updater #1 100%.plist"));
    EXPECT_EQ(full.executableURL->toLocalFile(),
              QStringLiteral("/Users/ala/Library/Application Support/zażółć/updater"));
    EXPECT_EQ(full.detectedAt, referenceDate(763630013.5));
    EXPECT_EQ(full.evidence.codeSigning.entitlements->size(), 2);
    // The array is kept as text in the old property list style, line breaks and indentation
    // included.
    EXPECT_EQ(full.evidence.rawPlistContent->value(QStringLiteral("ProgramArguments")),
              QStringLiteral("(\n    \"/bin/sh\",\n    \"-c\"\n)"));
    const GuardFinding& persistence = session.findings[1];
    // A missing digest is the word "none" for SHA-256 but an absent value for MD5, so the two need
    // different tests.
    EXPECT_EQ(persistence.evidence.sha256, QStringLiteral("none"));
    EXPECT_FALSE(persistence.evidence.md5.has_value());
    EXPECT_EQ(persistence.evidence.codeSigning, CodeSigningReport::unsignedDefault());
    EXPECT_EQ(GuardFindings::activeCount(session.findings), 1);

    const QuarantineRecord record =
        QuarantineRecord::fromMetadataFile(guardFixture(QStringLiteral("metadata.json")));
    EXPECT_EQ(record.quarantinedAt, QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), QTimeZone::utc()));
    EXPECT_EQ(record.originalURL.toLocalFile(), QStringLiteral("/Users/ala/Downloads/Faktura #03.pdf.app"));
    // Octal, the same number as 420 in the file's decimal form.
    EXPECT_EQ(record.originalPosixPermissions, 0644);
    EXPECT_EQ(record.originalOwnerUID, 501u);
    EXPECT_EQ(record.category, FindingCategory::malwareSignature);

    const ScanScope scope =
        GuardJson::decode<ScanScope>(guardFixture(QStringLiteral("ScanScope-customPaths.json")));
    ASSERT_EQ(scope.kind(), ScanScope::Case::customPaths);
    // value(1) gives an empty URL when the list is too short, so that case fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(scope.customPathURLs().value(1).toLocalFile(), QStringLiteral("/Volumes/USB Stick/żółw"));

    const DylibAuditResult audit =
        GuardJson::decode<DylibAuditResult>(guardFixture(QStringLiteral("DylibAuditResult.json")));
    ASSERT_EQ(audit.items.size(), 3);
    EXPECT_EQ(audit.items[0].category, DylibThreatCategory::envInsertLaunchItem);
    EXPECT_EQ(audit.items[0].name, GuardSentence::plain(QStringLiteral("com.example.agent.plist → DYLD_INSERT_LIBRARIES")));
    EXPECT_EQ(audit.items[2].processPID, 777);
    // The count is stored in the file while the list is filtered from the items, so they agree
    // only if the file is consistent.
    EXPECT_EQ(audit.suspiciousCount, audit.suspiciousItems().size());
}
