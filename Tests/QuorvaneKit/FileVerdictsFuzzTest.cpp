// Fixed-seed mutation loops over the two readers of untrusted Mach-O bytes: the inspector
// and the code-signature reader. Mutated images must give a report, never a crash, a hang
// or an out-of-bounds read (the test build runs under the sanitizers).

#include "MachOInspector.h"
#include "MachOSignatureReader.h"

#include "ByteMutator.h"
#include "MachOBuilder.h"
#include "SuperBlobBuilder.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using namespace zelvix;
using test::MachOBuilder;
using test::SuperBlobBuilder;

namespace {

// Shared out in turn over the five seed images, this gives each of them 4000 mutations in each
// test.
constexpr int kRounds = 20000;

// A 32-bit field set to a value that probes the readers' bounds, in either byte order.
void overwriteField(test::ByteMutator& mutator, QByteArray& bytes, qsizetype at)
{
    // Small counts and sizes, both sides of the signed 32-bit limit, and values near the top that
    // wrap when a reader adds to them: 0xFFFFFFF8 plus 8 is 0 in 32 bits.
    static const std::uint32_t probes[] = {0,          1,          7,          8,          12,
                                           16,         0x1D,       0x7FFFFFFF, 0x80000000, 0xFFFFFFF8,
                                           0xFFFFFFFF, 0xFADE0CC0, 0xFADE0C02, 0xCAFEBABE, 0xFEEDFACF};
    // A field that doesn't fit whole is left alone, which keeps the write below inside the buffer.
    if (at + 4 > bytes.size())
        return;
    std::uint32_t value = probes[mutator.below(std::size(probes))];
    // One time in three the value is near the image's own length, to catch checks that are off by
    // a little. For 3000 bytes it runs from 2968 to 3031. For an image under 32 bytes it can fall
    // below zero, and the cast then makes it a very large number.
    if (mutator.below(3) == 0)
        value = std::uint32_t(bytes.size() + mutator.below(64) - 32);
    // Both orders are needed: Mach-O headers come in either byte order, while the blobs of a code
    // signature are big-endian.
    if (mutator.below(2) == 0)
        qToBigEndian(value, bytes.data() + at);
    else
        qToLittleEndian(value, bytes.data() + at);
}

// Shared by both tests, so they mutate in the same way and differ only in the generator they pass
// in.
test::ByteMutator mutatorFor(std::mt19937& random)
{
    return test::ByteMutator(random, {4, 16, 64}, {overwriteField, overwriteField});
}

// Starting images that are well formed, so that a mutation damages one part while the rest still
// leads the readers deeper: thin and fat, 32-bit big-endian, signed with and without certificates.
QList<QByteArray> seeds()
{
    const test::TestIdentity root = test::TestIdentity::makeRoot(QStringLiteral("Fuzz Root"));
    const test::TestIdentity leaf = test::TestIdentity::issue(root, QStringLiteral("Fuzz Leaf"), false);
    const QByteArray thin = MachOBuilder()
                                .segment("__TEXT", 5, 5)
                                .segment("UPX0", 7, 7)
                                .loadDylib("/usr/lib/libSystem.B.dylib")
                                .rpath("/tmp/x")
                                .encryptionInfo(0, 16, 1)
                                .payload(MachOBuilder::randomBytes(3000))
                                .build();
    // This signed image carries entitlements and no certificate. The next one has a certificate
    // chain, a team identifier and a second code directory, so the two lead the signature reader
    // down different paths.
    const QByteArray adHoc =
        MachOBuilder()
            .payload(MachOBuilder::randomBytes(6000, 9))
            .buildSigned(
                SuperBlobBuilder().entitlements("<plist><dict><key>a</key><true/></dict></plist>").signer(),
                2048);
    const QByteArray certified = MachOBuilder()
                                     .payload(MachOBuilder::randomBytes(5000, 8))
                                     .buildSigned(SuperBlobBuilder()
                                                      .flags(0)
                                                      .teamIdentifier("T")
                                                      .alternateSha256Directory()
                                                      .cmsSigner(leaf, {root}, true)
                                                      .signer(),
                                                  4096);
    // The fat image reuses two of the others, so a signed and an unsigned slice sit in one
    // container.
    return {thin,
            MachOBuilder(MachOBuilder::Width::bits32, MachOBuilder::ByteOrder::big)
                .rpath("/b")
                .loadDylib("/l")
                .build(),
            adHoc, certified,
            MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, adHoc}, {MachOBuilder::kCpuX86_64, 3, thin}})};
}

} // namespace

TEST(FileVerdictsFuzzTest, MutatedImagesNeverBreakTheInspector)
{
    // A fixed seed repeats the same draws on each run, so a failing round can be reached again.
    // The other test uses a different one and doesn't replay this sequence.
    std::mt19937 random(20250601);
    test::ByteMutator mutator = mutatorFor(random);
    const QList<QByteArray> sources = seeds();
    int machO = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts again from an untouched seed, so damage doesn't pile up over the
        // rounds.
        const QByteArray bytes = mutator.mutate(sources[round % sources.size()]);
        const MachOInspectionReport report = MachOInspector::shared().inspect(bytes, QStringLiteral("fuzz"));
        ASSERT_LE(report.architectures.size(), MachOInspector::kMaxSlices);
        ASSERT_GE(report.shannonEntropy, 0.0);
        // Entropy in bits per byte can't pass 8, which is reached when all 256 byte values are
        // equally frequent.
        ASSERT_LE(report.shannonEntropy, 8.0);
        // The flags have to agree with their details: suspicious exactly when there are reasons,
        // packed exactly when a packer is named.
        ASSERT_EQ(report.isSuspicious, !report.suspiciousReasons.isEmpty());
        ASSERT_EQ(report.isPacked, report.packerName.has_value());
        machO += report.isMachO;
    }
    // The loop must mostly feed the parser, not the magic check.
    EXPECT_GT(machO, kRounds / 2);
}

TEST(FileVerdictsFuzzTest, MutatedSignaturesNeverBreakTheReader)
{
    std::mt19937 random(20250602);
    test::ByteMutator mutator = mutatorFor(random);
    const QList<QByteArray> sources = seeds();
    int valid = 0, invalid = 0;
    for (int round = 0; round < kRounds; ++round) {
        const QByteArray bytes = mutator.mutate(sources[round % sources.size()]);
        const platform::MemoryByteSource source(bytes);
        const platform::SigningFacts facts = platform::MachOSignatureReader::read(source);
        // Whatever the damage, the answer must be one of these three results; any other ends the
        // test.
        ASSERT_TRUE(facts.validityResult == platform::SigningFacts::kValid ||
                    facts.validityResult == platform::SigningFacts::kSignatureInvalid ||
                    facts.validityResult == platform::SigningFacts::kUnsigned);
        // A damaged certificate may yield no name, but a name without a certificate would be
        // wrong.
        ASSERT_EQ(facts.certificates.size() >= facts.certificateNames.size(), true);
        if (facts.uniqueHash) {
            // The hash may be missing, but when it's there it has exactly 20 bytes.
            ASSERT_EQ(facts.uniqueHash->size(), 20);
        }
        valid += facts.validityResult == platform::SigningFacts::kValid;
        invalid += facts.validityResult == platform::SigningFacts::kSignatureInvalid;
    }
    // Shows that the damage reaches the signature checks. Two of the five seeds carry no
    // signature, so 12000 rounds start from a signed image and more than 5000 must end as invalid.
    // The next check wants at least one signature to survive, or a reader that refused everything
    // would pass.
    EXPECT_GT(invalid, kRounds / 4);
    EXPECT_GT(valid, 0);
}
