/*
 * Runs RansomwareSentinel over throwaway home folders built by AuditorFixture and checks which
 * entries it reports, under which indicator, and how many it counted. The cases go from the bare
 * entropy formula, through whole folder scans, to turning threats into GuardFinding objects. A
 * scan case first lays out its files under home(), then hands paths() to a new sentinel, so the
 * tree has to be complete before auditRansomwareThreats runs. Helpers build contents of known
 * entropy, so that a verdict can be pinned to a name, a size or a leading signature.
 */
#include "RansomwareSentinel.h"
#include "AuditorFixture.h"
#include "GuardMarkers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

QByteArray randomBytes(qsizetype size)
{
    // The fixed seed keeps these bytes, and so their measured entropy, the same on each run; the
    // tolerance check on them cannot flicker.
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(44);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

/// A ZIP-based document whose one member is text compressed with deflate.
QByteArray zipOfCompressedText()
{
    // Random numbers in hex barely repeat, so deflate saves little more than the unused half of
    // each character: 200000 characters still leave roughly 100 kB of dense bytes that look
    // encrypted by entropy alone.
    QByteArray text;
    QRandomGenerator generator(7);
    while (text.size() < 200000)
        text += QByteArray::number(generator.generate64(), 16) + ' ';
    const QByteArray deflated = qCompress(text, 9).mid(6); // drop Qt's length and zlib header
    // The explicit length 10 is needed because the header holds zero bytes; without it the text
    // would end after its fifth byte.
    return QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(20, '\x01') +
           "word/document.xml" + deflated;
}

/// Every byte value equally often (entropy 8), plus `extra` more bytes.
QByteArray evenBytes(int rounds, int extra = 0)
{
    // The size is 256 * rounds + extra. evenBytes(4) gives 1024 bytes, each value with probability
    // 1/256, hence log2(256) = 8 bits; evenBytes(4, 1) gives 1025 bytes and an entropy just below
    // 8.
    QByteArray bytes;
    for (int round = 0; round < rounds; ++round) {
        for (int value = 0; value < 256; ++value)
            bytes.append(char(value));
    }
    return bytes + QByteArray(extra, '\x07');
}

TEST(RansomwareSentinel, MeasuresEntropyInBitsPerByte)
{
    const QByteArray everyValue = evenBytes(3);
    // Empty input has to give 0.0, not a division by its zero length. In "abab" two values each
    // have probability 1/2, which makes 1 bit.
    EXPECT_EQ(RansomwareSentinel::calculateShannonEntropy({}), 0.0);
    EXPECT_EQ(RansomwareSentinel::calculateShannonEntropy(QByteArray(4096, 'a')), 0.0);
    EXPECT_NEAR(RansomwareSentinel::calculateShannonEntropy(everyValue), 8.0, 1e-12);
    EXPECT_NEAR(RansomwareSentinel::calculateShannonEntropy("abab"), 1.0, 1e-12);
}

TEST(RansomwareSentinel, FindsNotesExtensionsAndEncryptedDocuments)
{
    AuditorFixture machine;
    const QString documents = machine.home() + "/Documents";
    // Upper and lower case are mixed to show that matching ignores case. The second name is both a
    // note name and a .locked file; it has to come back as ransomNote, so the note check wins over
    // the extension.
    machine.writeHome("Documents/RESTORE_FILES.TXT", "pay");
    machine.writeHome("Documents/sub/x_Decrypt_ReadMe.locked", "pay");
    machine.writeHome("Documents/sub/deeper/photo.LOCKED", "plain text, nothing encrypted");
    // These two PDFs differ by one byte and pin the size limit of the content check: 1024 bytes
    // stay unreported despite an entropy of 8, 1025 bytes are reported.
    machine.writeHome("Documents/exact.pdf", evenBytes(4));
    machine.writeHome("Documents/random.pdf", evenBytes(4, 1));
    machine.writeHome("Documents/notes.txt", QByteArray(5000, 'n'));
    machine.writeHome("Documents/report.docx", zipOfCompressedText());
    // Same contents as report.docx except for the first four bytes. Since just this copy may be
    // reported, the ZIP signature is what excuses the high entropy of a healthy document.
    QByteArray overwritten = zipOfCompressedText();
    overwritten.replace(0, 4, "\x9b\x11\xe4\x70");
    machine.writeHome("Documents/encrypted.docx", overwritten);
    // A folder with a note's name is reported too, with size 0. It can sit beside
    // RESTORE_FILES.TXT only where file names are case-sensitive.
    machine.makeHomeFolder("Documents/restore_files.txt");
    machine.writeHome("Documents/Tool.app/Contents/secret.locked", "x");
    machine.writeHome("Documents/.cache/hidden.locked", "x");
    machine.writeHome("Documents/.quiet.locked", "x");

    const RansomwareAuditResult result =
        RansomwareSentinel(machine.paths()).auditRansomwareThreats(QStringList{documents});
    // Keyed by name, the checks don't depend on the order of the scan. The names have to be unique
    // across the tree, or a later threat would replace an earlier one.
    QMap<QString, RansomwareThreatItem> byName;
    for (const RansomwareThreatItem& item : result.threats)
        byName.insert(item.fileName, item);
    EXPECT_EQ(byName.keys(), (QStringList{"RESTORE_FILES.TXT", "encrypted.docx", "photo.LOCKED", "random.pdf",
                                          "restore_files.txt", "x_Decrypt_ReadMe.locked"}));
    EXPECT_EQ(byName["RESTORE_FILES.TXT"].indicatorType, RansomwareIndicatorType::ransomNote);
    EXPECT_EQ(byName["RESTORE_FILES.TXT"].severity, ThreatSeverity::critical);
    EXPECT_EQ(byName["x_Decrypt_ReadMe.locked"].indicatorType, RansomwareIndicatorType::ransomNote);
    EXPECT_EQ(byName["restore_files.txt"].fileSize, 0);
    const RansomwareThreatItem& locked = byName["photo.LOCKED"];
    EXPECT_EQ(locked.indicatorType, RansomwareIndicatorType::knownExtension);
    EXPECT_GT(locked.entropy, 3.0);
    EXPECT_EQ(locked.details.polish(),
              QStringLiteral("Plik o rozszerzeniu stosowanym przez grupy ransomware (entropia: ") +
                  QString::number(locked.entropy, 'f', 2) + QStringLiteral("/8.0)."));
    EXPECT_EQ(locked.url, QUrl::fromLocalFile(documents + "/sub/deeper/photo.LOCKED"));
    EXPECT_EQ(byName["random.pdf"].severity, ThreatSeverity::high);
    EXPECT_EQ(byName["random.pdf"].fileSize, 1025);
    EXPECT_TRUE(byName["random.pdf"].details.polish().startsWith(
        QStringLiteral("Dokument PDF wykazuje nienaturalnie wysoką entropię (")));
    EXPECT_EQ(byName["encrypted.docx"].indicatorType, RansomwareIndicatorType::highEntropyAnomaly);
    EXPECT_EQ(result.highEntropyFilesCount, 2);
    EXPECT_TRUE(result.isRansomwareDetected());
    // Every visible entry counts, folders and the package itself included.
    EXPECT_EQ(result.scannedFilesCount, 12);
}

TEST(RansomwareSentinel, NeverBlocksOnOrFollowsSpecialEntries)
{
    AuditorFixture machine;
    const QString documents = machine.home() + "/Documents";
    machine.makeHomeFolder("Documents");
    // Opening a FIFO for reading normally waits until a writer appears, and the device links below
    // deliver bytes without end, so a scan that read any of them would hang here instead of
    // failing a check.
    ASSERT_EQ(::mkfifo(QFile::encodeName(documents + "/x.locked").constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(documents + "/pipe.pdf").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), documents + "/zero.locked"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/urandom"), documents + "/stream.pdf"));
    // Sits outside the scanned folder with contents that would count as encrypted. Any report of
    // it would mean that one of the two links below was followed.
    machine.writeHome("elsewhere/secret.pdf", randomBytes(4096));
    ASSERT_TRUE(QFile::link(machine.home() + "/elsewhere/secret.pdf", documents + "/outside.pdf"));
    ASSERT_TRUE(QFile::link(machine.home() + "/elsewhere", documents + "/linked-folder"));

    const RansomwareAuditResult result =
        RansomwareSentinel(machine.paths()).auditRansomwareThreats(QStringList{documents});
    QStringList names;
    for (const RansomwareThreatItem& item : result.threats) {
        names.append(item.fileName);
        EXPECT_EQ(item.entropy, 0.0);
        EXPECT_EQ(item.indicatorType, RansomwareIndicatorType::knownExtension);
    }
    names.sort();
    // A special entry can still be reported for its extension, with entropy 0.0 because its
    // contents are not read. The .pdf entries would need a content check, so they stay silent, yet
    // all six entries are counted.
    EXPECT_EQ(names, (QStringList{"x.locked", "zero.locked"}));
    EXPECT_EQ(result.highEntropyFilesCount, 0);
    EXPECT_EQ(result.scannedFilesCount, 6);

    const RansomwareSentinel sentinel(machine.paths());
    EXPECT_EQ(sentinel.sampleEntropy(documents + "/x.locked", 65536), 0.0);
    EXPECT_EQ(sentinel.sampleEntropy(documents + "/zero.locked", 65536), 0.0);
    EXPECT_EQ(sentinel.sampleEntropy(documents + "/missing", 65536), 0.0);
    // 4096 random bytes can't fill 256 values quite evenly, so they measure about 7.95, not 8.
    // With a sample limit of 1 there is a single value and therefore no entropy.
    EXPECT_NEAR(sentinel.sampleEntropy(machine.home() + "/elsewhere/secret.pdf", 65536), 7.95, 0.05);
    EXPECT_EQ(sentinel.sampleEntropy(machine.home() + "/elsewhere/secret.pdf", 1), 0.0);
}

TEST(RansomwareSentinel, LooksAtEveryNameAndSpreadsTheContentSamplesOverTheWholeFolder)
{
    AuditorFixture machine;
    for (int folder = 0; folder < 10; ++folder) {
        for (int file = 0; file < 99; ++file)
            machine.writeHome(QStringLiteral("Big/f%1/%2.locked").arg(folder).arg(file), "x");
    }
    machine.writeHome("Small/a.locked", "x");
    const RansomwareAuditResult result =
        RansomwareSentinel(machine.paths())
            .auditRansomwareThreats(
                QStringList{machine.home() + "/Big", machine.home() + "/Small", machine.home() + "/Missing"});
    // No corner of a large folder hides a family's extension: every name is looked at.
    EXPECT_EQ(result.scannedFilesCount, 10 + 990 + 1);
    EXPECT_EQ(result.threats.size(), 990 + 1);
    EXPECT_EQ(result.threats.last().fileName, QStringLiteral("a.locked"));

    // Of 600 encrypted documents in six subfolders, 300 are read, from every subfolder.
    AuditorFixture documents;
    // Taking the first 300 documents in folder order would cover just three subfolders of 100, so
    // finding all six below proves that the samples are spread. The count of 606 is 600 files plus
    // six folders.
    for (int folder = 0; folder < 6; ++folder) {
        for (int file = 0; file < 100; ++file) {
            QByteArray bytes(8192, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            documents.writeHome(QStringLiteral("Docs/s%1/%2.txt").arg(folder).arg(file), bytes);
        }
    }
    const RansomwareAuditResult sampled =
        RansomwareSentinel(documents.paths()).auditRansomwareThreats(QStringList{documents.home() + "/Docs"});
    EXPECT_EQ(sampled.scannedFilesCount, 606);
    QSet<QString> subfolders;
    for (const RansomwareThreatItem& item : sampled.threats)
        subfolders.insert(QFileInfo(item.url.toLocalFile()).dir().dirName());
    EXPECT_LE(sampled.threats.size(), 300);
    EXPECT_EQ(subfolders.size(), 6);

    const RansomwareAuditResult none =
        RansomwareSentinel(machine.paths()).auditRansomwareThreats(QStringList{});
    EXPECT_TRUE(none.threats.isEmpty());
    EXPECT_EQ(none.scannedFilesCount, 0);
    EXPECT_FALSE(none.isRansomwareDetected());
}

TEST(RansomwareSentinel, LooksInTheUsersFoldersByDefaultAndMakesFindings)
{
    AuditorFixture machine;
    machine.writeHome("Documents/Projekty/budget.crypt", "x");
    machine.writeHome("Downloads/how_to_decrypt.txt", "x");
    const RansomwareAuditResult result = RansomwareSentinel(machine.paths()).auditRansomwareThreats();
    // Must stop the test on failure, since the lines below index into the list. The Documents hit
    // comes before the Downloads one.
    ASSERT_EQ(result.threats.size(), 2);
    EXPECT_EQ(result.threats[0].fileName, QStringLiteral("budget.crypt"));

    const QList<GuardFinding> findings = RansomwareSentinel::findingsFromRansomwareThreats(result.threats);
    ASSERT_EQ(findings.size(), 2);
    const GuardFinding& finding = findings[0];
    EXPECT_EQ(finding.title.polish(),
              QStringLiteral("Alarm Ransomware: budget.crypt (Znane rozszerzenie ransomware)"));
    EXPECT_EQ(finding.evidence.matchedRuleName, QStringLiteral("RANSOMWARE_knownExtension"));
    // For these findings the field holds a marker built from the file name, not a digest of the
    // file's contents; code that compares hashes must not take it for one.
    EXPECT_EQ(finding.evidence.sha256,
              QStringLiteral("ransomware_") + GuardMarkers::markerHash("budget.crypt"));
    EXPECT_EQ(finding.evidence.fileSize, 1);
    EXPECT_EQ(finding.evidence.codeSigning, CodeSigningReport::unsignedDefault());
    EXPECT_EQ(finding.evidence.detectionEngine, QStringLiteral("RansomwareSentinel"));
    EXPECT_EQ(finding.evidence.matchedStrings(), QStringList{result.threats[0].details.polish()});
    EXPECT_FALSE(finding.executableURL.has_value());
    EXPECT_EQ(finding.category, FindingCategory::ransomwareActivity);
    EXPECT_EQ(findings[1].evidence.matchedRuleName, QStringLiteral("RANSOMWARE_ransomNote"));
}

} // namespace
} // namespace zelvix
