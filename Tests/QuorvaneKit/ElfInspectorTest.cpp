// The ELF inspector on hand-built images of both classes and byte orders, on damaged and
// lying headers, and on programs and libraries the system's own compiler and linker make.

#include "ElfBuilder.h"
#include "ElfInspector.h"
#include "FileFixture.h"
#include "GuardSentence.h"
#include "MachOBuilder.h"

#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <elf.h>

using namespace zelvix;
using test::ElfBuilder;
using test::FileFixture;

namespace {

// What a report is expected to hold. The defaults describe a program without risk signs, so a bare
// {} in a test means that nothing may be flagged. The cases fill the members by position, so a
// change in their order would silently change what the cases expect.
struct Expected
{
    bool suspicious = false;
    bool wx = false;
    std::optional<QString> packer;
    QStringList suspiciousRunPaths;
};

// Compares the findings and also checks that the report agrees with itself: isPacked must go with
// a packer name, and hasSuspiciousRPaths with a list that is not empty. The lists are compared in
// order.
void expectReport(const ElfInspectionReport& report, const Expected& expected)
{
    EXPECT_TRUE(report.isElf);
    EXPECT_EQ(report.isSuspicious, expected.suspicious);
    EXPECT_EQ(report.hasWXSegments, expected.wx);
    EXPECT_EQ(report.packerName, expected.packer);
    EXPECT_EQ(report.isPacked, expected.packer.has_value());
    EXPECT_EQ(report.suspiciousRPaths, expected.suspiciousRunPaths);
    EXPECT_EQ(report.hasSuspiciousRPaths, !expected.suspiciousRunPaths.isEmpty());
}

} // namespace

TEST(ElfInspectorTest, RiskSignsInEveryClassAndByteOrder)
{
    struct Case
    {
        const char* name;
        ElfBuilder builder;
        Expected expected;
    };
    // Each case holds a builder that is not built yet, so that class and byte order can still be
    // chosen in the loops below. The cases also fix some limits: of two UPX sections the first in
    // the file gives the name, three steps up from $ORIGIN are flagged but one is not, and /tmpfoo
    // does not count as /tmp.
    const QList<Case> cases{
        {"plain program", ElfBuilder().load(PF_R | PF_X).load(PF_R | PF_W).needed("libc.so.6"), {}},
        {"writable and executable load", ElfBuilder().load(PF_R | PF_W | PF_X), {true, true}},
        {"UPX header after the program headers", ElfBuilder().load(PF_R | PF_X).upxHeader(),
         {true, false, QStringLiteral("UPX")}},
        {"UPX section names", ElfBuilder().section(".text").section("UPX1").section("UPX0"),
         {true, false, QStringLiteral("UPX1")}},
        {"MPRESS section name", ElfBuilder().section("__MPRESS__"), {true, false, QStringLiteral("__MPRESS__")}},
        {"high-entropy body", ElfBuilder().payload(test::MachOBuilder::randomBytes(70000)),
         {true, false, QStringLiteral("HighEntropyPacker")}},
        {"run path into /tmp", ElfBuilder().runPath("/tmp/lib"), {true, false, {}, {QStringLiteral("/tmp/lib")}}},
        {"old-form run path into /dev/shm among safe ones", ElfBuilder().runPath("/usr/lib/x:/dev/shm/l", true),
         {true, false, {}, {QStringLiteral("/dev/shm/l")}}},
        {"run path list into /var/tmp and an origin climb",
         ElfBuilder().runPath("/var/tmp:$ORIGIN/../../../lib:${ORIGIN}/../lib"),
         {true, false, {}, {QStringLiteral("/var/tmp"), QStringLiteral("$ORIGIN/../../../lib")}}},
        {"run path beside the program", ElfBuilder().runPath("$ORIGIN/../lib:/opt/app/lib"), {}},
        {"a folder that only begins like /tmp", ElfBuilder().runPath("/tmpfoo/lib"), {}},
    };
    // Eleven cases in two classes and two byte orders make 44 images, and the expected report is
    // the same for all four forms of a case.
    for (const Case& c : cases) {
        for (const bool is32 : {false, true}) {
            for (const bool big : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (is32 ? " 32-bit" : " 64-bit") + (big ? " MSB" : " LSB"));
                // A copy, because the calls below change the builder in place. Each pass starts
                // again from the default, a 64-bit little-endian image.
                ElfBuilder builder = c.builder;
                if (is32)
                    builder.thirtyTwoBit();
                if (big)
                    builder.bigEndian();
                const ElfInspectionReport report = ElfInspector().inspect(builder.build());
                expectReport(report, c.expected);
                EXPECT_EQ(report.elfClass, is32 ? QStringLiteral("ELF32") : QStringLiteral("ELF64"));
            }
        }
    }
}

TEST(ElfInspectorTest, ReadsNamesAndWordsTheReasons)
{
    // Puts three risk signs in one image, so that the order and wording of the reasons can be
    // checked together.
    const ElfInspectionReport report = ElfInspector().inspect(
        ElfBuilder().load(PF_R | PF_W | PF_X).needed("libc.so.6").runPath("/tmp/a:/dev/shm/b").upxHeader().build());
    EXPECT_EQ(report.neededLibraries, QStringList{QStringLiteral("libc.so.6")});
    // The one run path string is split at the colon into two entries.
    EXPECT_EQ(report.rpaths, (QStringList{QStringLiteral("/tmp/a"), QStringLiteral("/dev/shm/b")}));
    // The reasons must come in this order: packer, writable and executable segment, run paths. The
    // last one names both suspicious paths, joined by a comma.
    EXPECT_EQ(GuardSentences::polish(report.suspiciousReasons),
              (QStringList{QStringLiteral("Wykryto spakowany lub zaciemniony plik wykonywalny (UPX)"),
                           QStringLiteral("Naruszenie W^X: segment pamięci z jednoczesnym prawem zapisu i "
                                          "wykonania (Writable & Executable)"),
                           QStringLiteral("Ryzyko przechwycenia bibliotek: zdefiniowano podejrzane ścieżki "
                                          "DT_RPATH/DT_RUNPATH (/tmp/a, /dev/shm/b)")}));
}

TEST(ElfInspectorTest, HostileHeadersAreReadWithinTheirBytes)
{
    const ElfBuilder builder = ElfBuilder().load(PF_R | PF_W | PF_X).runPath("/tmp/x");
    const QByteArray good = builder.build();
    // Overwrites bytes in a copy and leaves the length as it was, so the other offsets in the
    // image still hold and just the edited field is wrong.
    const auto edited = [&](std::uint64_t at, const QByteArray& bytes) {
        QByteArray out = good;
        out.replace(qsizetype(at), bytes.size(), bytes);
        return out;
    };
    QByteArray badClass = good;
    // The ELF standard defines classes 1 and 2 and byte orders 1 and 2. With 3 or 7 the inspector
    // cannot know how to read the remaining fields, so the image is refused as a whole.
    badClass[EI_CLASS] = char(3);
    QByteArray badOrder = good;
    badOrder[EI_DATA] = char(7);
    // Read as little-endian this is 0x7fffffffffffffff, the largest signed 64-bit number. Adding
    // even a small size to it overflows, so a bounds check made by plain signed addition would
    // fail on it.
    const QByteArray farAway("\xff\xff\xff\xff\xff\xff\xff\x7f", 8);

    EXPECT_FALSE(ElfInspector().inspect(QByteArray()).isElf);
    // The literal is split after \x7f because E is a hex digit and would otherwise be taken into
    // the escape.
    EXPECT_FALSE(ElfInspector().inspect(QByteArray("\x7f" "EL", 3)).isElf);
    // A 64-bit ELF header takes 64 bytes, so 40 bytes hold the magic and some fields but not the
    // whole header.
    EXPECT_FALSE(ElfInspector().inspect(good.first(40)).isElf) << "a header cut short";
    EXPECT_FALSE(ElfInspector().inspect(badClass).isElf);
    EXPECT_FALSE(ElfInspector().inspect(badOrder).isElf);
    EXPECT_FALSE(ElfInspector().inspect(test::MachOBuilder().build()).isElf);

    // Program headers said to lie past the end, or to be thousands: nothing read past the bytes.
    const ElfInspectionReport away = ElfInspector().inspect(edited(builder.phoffField(), farAway));
    EXPECT_TRUE(away.isElf);
    EXPECT_FALSE(away.isSuspicious);
    QByteArray many = good;
    // Claims 65535 program headers, far more than the image holds. The real ones come first and
    // must still be read, so the segment is found. The value is written little-endian to match the
    // default image.
    qToLittleEndian<std::uint16_t>(0xFFFF, many.data() + builder.phnumField());
    EXPECT_TRUE(ElfInspector().inspect(many).hasWXSegments);
    // A file cut inside its dynamic section keeps what lay before the cut.
    const ElfInspectionReport cut = ElfInspector().inspect(good.first(good.size() - 20));
    EXPECT_TRUE(cut.hasWXSegments);
    EXPECT_TRUE(cut.rpaths.isEmpty());
}

TEST(ElfInspectorTest, ReadsFilesTheSystemToolchainMakes)
{
    const QString cc = QStringLiteral("/usr/bin/cc");
    const QString objcopy = QStringLiteral("/usr/bin/objcopy");
    // The tools are not present on every system; without them the test is skipped, not failed.
    if (!QFileInfo(cc).isExecutable() || !QFileInfo(objcopy).isExecutable())
        GTEST_SKIP() << "no C compiler or objcopy";
    FileFixture dir;
    const QString source = dir.write(QStringLiteral("main.c"), "int main(void) { return 0; }\n");
    // Runs a tool and waits up to two minutes. The channels are merged so that a failure message
    // shows what the tool wrote to its error output as well.
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(120000);
        EXPECT_EQ(process.exitCode(), 0) << QString::fromUtf8(process.readAll()).toStdString();
    };
    const auto build = [&](const QString& name, const QStringList& options) {
        const QString out = dir.path(name);
        run(cc, QStringList{source, QStringLiteral("-o"), out} + options);
        return out;
    };
    const QString plain = build(QStringLiteral("plain"), {});
    // "-N" maps text and data as one writable and executable segment, without shared libraries.
    const QString start = dir.write(QStringLiteral("start.c"), "void _start(void) { for (;;) {} }\n");
    const QString magic = dir.path(QStringLiteral("wx"));
    run(cc, {start, QStringLiteral("-o"), magic, QStringLiteral("-nostdlib"), QStringLiteral("-static"),
             QStringLiteral("-Wl,-N")});
    const QString inTmp = build(QStringLiteral("rpath"), {QStringLiteral("-Wl,-rpath,/tmp/evil")});
    const QString library = build(QStringLiteral("libx.so"), {QStringLiteral("-shared"), QStringLiteral("-fPIC"),
                                                              QStringLiteral("-Wl,-rpath,/dev/shm/l")});
    const QString packed = dir.path(QStringLiteral("packed"));
    const QString filler = dir.write(QStringLiteral("filler"), "x");
    // Copies the plain program and adds a one-byte section named UPX1. Nothing is really packed:
    // the name alone has to be enough for the packer finding.
    run(objcopy, {QStringLiteral("--add-section"), QStringLiteral("UPX1=") + filler, plain, packed});

    const auto inspect = [](const QString& path) { return ElfInspector().inspect(QUrl::fromLocalFile(path)); };
    // What the compiler makes by default must raise no sign at all, which guards against false
    // alarms on ordinary programs.
    expectReport(inspect(plain), {});
    EXPECT_TRUE(inspect(plain).neededLibraries.contains(QStringLiteral("libc.so.6")));
    expectReport(inspect(magic), {true, true});
    expectReport(inspect(inTmp), {true, false, {}, {QStringLiteral("/tmp/evil")}});
    expectReport(inspect(library), {true, false, {}, {QStringLiteral("/dev/shm/l")}});
    expectReport(inspect(packed), {true, false, QStringLiteral("UPX1")});
    // A file that does not exist, like the C source checked after it, gives a report with isElf
    // false.
    EXPECT_FALSE(inspect(dir.path(QStringLiteral("missing"))).isElf);
    EXPECT_FALSE(inspect(source).isElf);
}
