// A fixed-seed randomised loop over every decoder: mutated and truncated golden files must
// either decode or fail with GuardModelDecodingError, never crash or throw anything else, and
// whatever decodes must encode to bytes that decode to the same bytes again.

#include "GuardModelCodecs.h"

#include "GuardModelDecodingError.h"

#include "ByteMutator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <random>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Values that probe the readers' edges when spliced in place of a token.
const char* const splices[] = {
    "null",
    "true",
    "false",
    "0",
    "-1",
    "1.5",
    "1e300",
    "-1e300",
    "2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "\"\"",
    "\"x\"",
    "{}",
    "[]",
    "[\"a\",1]",
    "{\"a\":\"b\"}",
    "\"2025-03-14T09:26:53Z\"",
    "\"2025-03-14T09:26:53.5Z\"",
    "\"unsigned\"",
    "\"critical\"",
    "\"file:///x\"",
    "\"00000000-0000-0000-0000-000000000000\"",
    "\"\\u0000\"",
    "\"\\ud800\"",
};
const char alphabet[] = "{}[]\",:0123456789.-eE+tfnul\\/ aZż";

// Replaces the value after the next ':' (up to the next ',' or '}') with a probe value.
void spliceToken(test::ByteMutator& mutator, QByteArray& bytes, qsizetype from)
{
    const qsizetype colon = bytes.indexOf(':', from);
    if (colon < 0)
        return;
    qsizetype end = colon + 1;
    while (end < bytes.size() && bytes[end] != ',' && bytes[end] != '}')
        ++end;
    bytes.replace(colon + 1, end - colon - 1, splices[mutator.below(std::size(splices))]);
}

void insertJsonCharacter(test::ByteMutator& mutator, QByteArray& bytes, qsizetype at)
{
    bytes.insert(at, alphabet[mutator.below(int(sizeof alphabet) - 1)]);
}

} // namespace

TEST(GuardDecoderFuzzTest, MutatedGoldenFilesNeverBreakTheDecoders)
{
    std::mt19937 random(20250314);
    test::ByteMutator mutator(random, {3, 8, 16}, {insertJsonCharacter, spliceToken});
    const auto& goldens = guardGoldens();
    std::vector<QByteArray> sources;
    for (const GuardGolden& golden : goldens)
        sources.push_back(guardFixture(golden.fileName));

    int decoded = 0, refused = 0;
    auto attempt = [&](const std::function<QByteArray()>& decodeAndEncode, const GuardModelCodec& codec) {
        try {
            const QByteArray once = decodeAndEncode();
            EXPECT_EQ(codec.reencode(once), once) << codec.name.toStdString() << " did not settle";
            ++decoded;
        } catch (const GuardModelDecodingError&) {
            ++refused;
        }
    };

    for (int iteration = 0; iteration < 20000; ++iteration) {
        const size_t pick = size_t(random() % goldens.size());
        const QByteArray variant = mutator.mutate(sources[pick]);
        attempt([&] { return guardModelCodec(goldens[pick].codecName).reencode(variant); },
                guardModelCodec(goldens[pick].codecName));

        // Every other decoder sees the same variant once it parses.
        const QJsonDocument document = QJsonDocument::fromJson(variant);
        if (document.isNull())
            continue;
        const QJsonValue root =
            document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        for (const GuardModelCodec& codec : guardModelCodecs())
            attempt([&] { return codec.reencodeValue(root); }, codec);
        if (HasFailure())
            FAIL() << "variant " << iteration << ": " << variant.toStdString();
    }
    // The loop must reach both sides of the decoders to mean anything.
    EXPECT_GT(decoded, 1000);
    EXPECT_GT(refused, 10000);
}
