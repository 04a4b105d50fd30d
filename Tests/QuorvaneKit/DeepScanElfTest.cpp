// This system's programs and libraries in the deep scan: ELF files met by magic or name, the
// inspector's risk signs as findings, and the rules on every kind of file selected by name.
#include "DeepScanFixture.h"

#include "ElfBuilder.h"
#include "MachOBuilder.h"
#include "ThreatSamples.h"

#include <elf.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

using DeepScanElfTest = DeepScanFixture;

} // namespace

// Each case plants one ELF image at its own path, evaluates that path alone and compares the
// finding, if one is expected, field by field. The three risk signs share one rule name and one
// engine, so the title and category are what tell them apart.
TEST_F(DeepScanElfTest, EachRiskSignOfAnElfFileIsOneFinding)
{
    struct Case
    {
        const char* path;
        QByteArray bytes;
        // Empty when no finding is expected; category and severity then keep their defaults, which
        // the loop does not compare.
        std::optional<QString> title;
        FindingCategory category = FindingCategory::malwareSignature;
        ThreatSeverity severity = ThreatSeverity::info;
    };
    // Used by the noisy case, which has no UPX header, so only the content of the payload can make
    // that file count as packed.
    const QByteArray random = MachOBuilder::randomBytes(70000);
    // wx has both a writable and executable segment and a UPX header, yet expects just the W^X
    // finding, so that sign outranks packing. renamed.png has the same load flags as libwx.so.2.1
    // but expects nothing: its extension keeps it from being inspected.
    const QList<Case> cases{
        {"/usr/local/bin/plain", ElfBuilder().load(PF_R | PF_X).needed("libc.so.6").build(), std::nullopt},
        {"/usr/local/lib/libplain.so.1", ElfBuilder().load(PF_R | PF_X).build(), std::nullopt},
        {"/usr/local/bin/wx", ElfBuilder().load(PF_R | PF_W | PF_X).upxHeader().build(),
         QStringLiteral("Naruszenie W^X w binarce: wx"), FindingCategory::memoryWXViolation,
         ThreatSeverity::critical},
        {"/usr/local/bin/packed", ElfBuilder().load(PF_R | PF_X).upxHeader().build(),
         QStringLiteral("Spakowany plik wykonywalny: packed"), FindingCategory::packedBinary, ThreatSeverity::high},
        {"/usr/local/bin/noisy", ElfBuilder().payload(random).build(),
         QStringLiteral("Spakowany plik wykonywalny: noisy"), FindingCategory::packedBinary, ThreatSeverity::high},
        {"/usr/local/bin/tmp-runpath", ElfBuilder().runPath("/tmp/lib").build(),
         QStringLiteral("Podatność RPATH Hijacking: tmp-runpath"), FindingCategory::rpathHijacking,
         ThreatSeverity::high},
        {"/usr/local/lib/libshm.so", ElfBuilder().thirtyTwoBit().bigEndian().runPath("/dev/shm/x", true).build(),
         QStringLiteral("Podatność RPATH Hijacking: libshm.so"), FindingCategory::rpathHijacking,
         ThreatSeverity::high},
        {"/usr/local/lib/libwx.so.2.1", ElfBuilder().load(PF_W | PF_X).build(),
         QStringLiteral("Naruszenie W^X w binarce: libwx.so.2.1"), FindingCategory::memoryWXViolation,
         ThreatSeverity::critical},
        {"/usr/local/bin/renamed.png", ElfBuilder().load(PF_W | PF_X).build(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString logical = put(QLatin1String(c.path), c.bytes);
        ::chmod(QFile::encodeName(m_hostPaths.map(logical)).constData(), 0755);
        const std::optional<GuardFinding> finding = evaluate(logical);
        // A mismatch ends the whole test, not just this case. Past this line a finding implies a
        // title, which makes the dereference of c.title below valid.
        ASSERT_EQ(finding.has_value(), c.title.has_value());
        if (!finding)
            continue;
        EXPECT_EQ(finding->title.polish(), *c.title);
        EXPECT_EQ(finding->category, c.category);
        EXPECT_EQ(finding->severity, c.severity);
        EXPECT_EQ(finding->evidence.matchedRuleName, QStringLiteral("ELF_INSPECTOR_SUSPICIOUS"));
        EXPECT_EQ(finding->evidence.detectionEngine, QStringLiteral("ElfInspector"));
        EXPECT_EQ(finding->evidence.codeSigning.status, CodeSignStatus::unsigned_);
        EXPECT_FALSE(finding->evidence.matched.isEmpty());
        EXPECT_EQ(finding->evidence.fileSize, c.bytes.size());
    }
}

// The same test content goes under every listed name and must be found each time. It starts with
// neither an executable's magic nor a shebang, so the name is what gets each file opened.
TEST_F(DeepScanElfTest, TheTestVirusIsFoundInEveryKindSelectedByName)
{
    const QStringList names{"x.so",  "x.ko",      "Tool.AppImage", "x.deb", "x.rpm",
                            "x.desktop", "x.service", "x.sh",          "x.py"};
    QStringList expected;
    for (const QString& name : names) {
        put(QStringLiteral("/scan/") + name, eicarTestFile());
        expected.append(QStringLiteral("EICAR.Standard.Antivirus.TestFile w ") + name);
    }
    // Not selected: neither a listed name nor an executable's magic.
    put(QStringLiteral("/scan/eicar.txt"), eicarTestFile());
    // A numeric suffix does not decide by itself: the first bytes do, and these match no magic.
    put(QStringLiteral("/scan/eicar.1"), eicarTestFile());
    // Titles are compared in sorted order, so the order in which the folder is walked does not
    // matter.
    expected.sort();
    const DeepScanResult result = scanCustom({url(folder(QStringLiteral("/scan")))});
    EXPECT_EQ(sortedTitles(result.findings), expected);
    // The count covers the entries met, not just those opened: nine listed names and the two
    // unselected files give 11.
    EXPECT_EQ(result.scannedCount, names.size() + 2);
}
