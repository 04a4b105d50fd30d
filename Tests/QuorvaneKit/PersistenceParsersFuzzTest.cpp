// Fixed-seed mutation loops over the parsers of the four registry tools' listings. Mutated
// listings must parse to some records, never crash, hang or read out of bounds (the test
// build runs under the sanitizers). The seed listings are synthetic.

#include "PersistenceScanner_p.h"

#include "ByteMutator.h"

#include <gtest/gtest.h>

#include <random>

using namespace zelvix;

namespace {

// Applied to each seed listing on its own, so the Quick Look and Spotlight test parses 10000
// mutated texts, 5000 for each parser.
constexpr int kRounds = 5000;

// Inserts one of the characters the parsers split and match on.
void insertSeparator(test::ByteMutator& mutator, QByteArray& bytes, qsizetype at)
{
    // The last two pieces are single bytes that are not valid UTF-8 by themselves: "\xc3" opens a
    // two-byte sequence and "\xff" never occurs in UTF-8. They put replacement characters into the
    // text the parsers see.
    static const char* const pieces[] = {
        "\t",      "\n",     " -> ", "(",   "\"",           "+", "-",    "?",
        "Path = ", "SDK = ", "*",    "---", "extension(s)", ",", "\xc3", "\xff"};
    // The bound is taken from the array, so a new piece takes part without a change here.
    bytes.insert(at, pieces[mutator.below(std::size(pieces))]);
}

template <class Parse> void mutateAndParse(const QByteArray& seed, unsigned seedValue, Parse parse)
{
    // The generator starts from a fixed value, so a round that fails will fail again on the next
    // run.
    std::mt19937 random(seedValue);
    test::ByteMutator mutator(random, {6, 16, 48}, {insertSeparator, insertSeparator});
    for (int round = 0; round < kRounds; ++round) {
        // Each round mutates the untouched seed. Feeding the last result back in would pile up
        // damage until hardly any line could still be parsed.
        const QByteArray bytes = mutator.mutate(seed);
        parse(QString::fromUtf8(bytes));
    }
}

} // namespace

TEST(PersistenceParsersFuzzTest, SystemExtensionsListing)
{
    const QByteArray seed = "2 extension(s)\n--- com.apple.system_extension.network_extension\n"
                            "enabled\tactive\tteamID\tbundleID (version)\tname\t[state]\n"
                            "*\t*\tABCDE12345\tcom.example.net (1.0/1)\tNet\t[activated enabled]\n"
                            "\t\t\tcom.example.x (2)\t\t[terminated]\n";
    // Counted over all rounds together, since a single mutated listing may well yield no record.
    qsizetype records = 0;
    mutateAndParse(seed, 1, [&](const QString& text) {
        for (const auto& record : persistence::parseSystemExtensionsCtlOutput(text)) {
            // The cell reads "com.example.net (1.0/1)", so a space left in the ID would mean the
            // version was not cut off.
            EXPECT_FALSE(record.bundleID.contains(QLatin1Char(' ')));
            ++records;
        }
    });
    // The check inside the loop passes unnoticed when no record comes out. This one proves that it
    // ran.
    EXPECT_GT(records, 0);
}

TEST(PersistenceParsersFuzzTest, PluginKitListing)
{
    const QByteArray seed = "+    com.example.share(1.0)\n            Path = /Applications/A.app/x.appex\n"
                            "            SDK = com.apple.share-services\n"
                            "-    com.example.off (2.0)\tExtra\n?\n            Path = /opt/x.appex\n";
    mutateAndParse(seed, 2, [](const QString& text) {
        for (const auto& record : persistence::parsePluginKitOutput(text)) {
            // The seed writes the version both directly after the identifier and after a space, so
            // the cut has to work at the parenthesis too.
            EXPECT_FALSE(record.bundleIdentifier.contains(QLatin1Char('(')));
            EXPECT_TRUE(record.state == QLatin1String("enabled") ||
                        record.state == QLatin1String("disabled") ||
                        record.state == QLatin1String("unknown"));
        }
    });
}

TEST(PersistenceParsersFuzzTest, QuickLookAndSpotlightListings)
{
    const QByteArray quickLook = "  com.adobe.pdf -> /Library/QuickLook/PDF.qlgenerator (1.0)\n"
                                 "  public.x -> /opt/X.qlgenerator\t(2)\n";
    mutateAndParse(quickLook, 3, [](const QString& text) {
        for (const QString& path : persistence::parseQlmanagePlugins(text))
            EXPECT_TRUE(path.endsWith(QLatin1String(".qlgenerator")));
    });
    const QByteArray spotlight =
        "(\n    \"/Library/Spotlight/A.mdimporter\",\n    \"/opt/B.mdimporter\"\n)\n";
    mutateAndParse(spotlight, 4, [](const QString& text) {
        for (const QString& path : persistence::parseMdimportImporters(text))
            EXPECT_FALSE(path.isEmpty());
    });
}
