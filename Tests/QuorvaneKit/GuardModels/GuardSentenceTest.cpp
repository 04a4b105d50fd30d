// The kit's sentences as records keep them: kind and values, coded by the kind's name, and the
// earlier stored form (the Polish text) read into them once.

#include "GuardJson.h"
#include "GuardModelDecodingError.h"
#include "GuardPhraseKindNames.h"
#include "GuardPhraseSamples.h"
#include "GuardSentence.h"
#include "JsonWriter.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <set>

using namespace zelvix;

namespace {

// Through its stored bytes, inside an array as a record holds it (a bare string is no document).
GuardSentence throughJson(const GuardSentence& sentence)
{
    const QByteArray bytes = platform::JsonWriter::write(platform::JsonArray{sentence.toJson()}, {});
    return GuardSentence::fromJson(GuardJson::parse(bytes).toArray().at(0));
}

} // namespace

// Kinds are walked by number, so the enum has to run from 0 to kindCount - 1 without gaps. A
// stored sentence knows its kind by name, so each name must be non-empty, unique and lead back to
// the same kind.
TEST(GuardSentenceTest, EveryKindHasItsOwnStoredName)
{
    // insert().second is false for a name already in the set, so two kinds sharing a name fail at
    // the later of the two.
    std::set<QString> names;
    for (int i = 0; i < GuardPhrases::kindCount; ++i) {
        const auto kind = GuardPhraseKind(i);
        const QString name = GuardPhrases::kindName(kind);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(names.insert(name).second) << name.toStdString();
        EXPECT_EQ(GuardPhrases::kindNamed(name), kind) << name.toStdString();
    }
    // The loop would still pass if a kind were renamed in both directions at once. This literal
    // would not, and records already stored under the name depend on it.
    EXPECT_EQ(GuardPhrases::kindName(GuardPhraseKind::titleSuspiciousProcess), "titleSuspiciousProcess");
    // The lookup minds case, and an unknown or empty name gives no kind rather than a default one.
    EXPECT_EQ(GuardPhrases::kindNamed(QStringLiteral("TitleSuspiciousProcess")), std::nullopt);
    EXPECT_EQ(GuardPhrases::kindNamed(QString()), std::nullopt);
}

// Every kind, made from values, gives the kit's Polish sentence and survives its stored form.
TEST(GuardSentenceTest, EveryKindGivesItsPolishTextAndCodesBothWays)
{
    for (int i = 0; i < GuardPhrases::kindCount; ++i) {
        const auto kind = GuardPhraseKind(i);
        const QStringList values = test::phraseSampleValues(kind);
        const GuardSentence sentence = GuardSentence::of(kind, values);
        SCOPED_TRACE(GuardPhrases::kindName(kind).toStdString());
        EXPECT_EQ(sentence.kind, kind);
        EXPECT_EQ(sentence.values.size(), std::size_t(values.size()));
        EXPECT_EQ(sentence.polish(), GuardPhrases::text(kind, values));
        EXPECT_EQ(throughJson(sentence), sentence);
    }
}

TEST(GuardSentenceTest, NestsTheKitsOwnSentencesWhereTheKitPutsThem)
{
    const QString unit = GuardPhrases::text(GuardPhraseKind::nameSystemdUnit, {QStringLiteral("miner.service")});
    const QString title = GuardPhrases::text(GuardPhraseKind::titleOrphanedEntry, {unit});
    // The title reads "Osierocony wpis: Usługa systemd: miner.service". It is read from the
    // outside in: the title's pattern leaves the unit's sentence as its value, and that sentence
    // in turn leaves miner.service as plain text.
    const GuardSentence read = GuardSentence::fromPolish(title);
    ASSERT_EQ(read.kind, GuardPhraseKind::titleOrphanedEntry);
    // Asserted rather than expected, because the next lines index into values.
    ASSERT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.values[0].kind, GuardPhraseKind::nameSystemdUnit);
    EXPECT_EQ(read.values[0].values, std::vector{GuardSentence::plain(QStringLiteral("miner.service"))});
    EXPECT_EQ(read.polish(), title);
    EXPECT_EQ(throughJson(read), read);
    const QByteArray stored = platform::JsonWriter::write(read.toJson(), {});
    // Holds the exact bytes: no spaces, kind before values, a nested phrase as an object and plain
    // text as a bare string.
    EXPECT_EQ(stored, QByteArray(R"({"kind":"titleOrphanedEntry","values":[{"kind":"nameSystemdUnit",)"
                                 R"("values":["miner.service"]}]})"));

    // Where the kit puts plain text, a value that happens to read as a sentence stays text.
    const GuardSentence process = GuardSentence::fromPolish(
        GuardPhrases::text(GuardPhraseKind::titleSuspiciousProcess, {QStringLiteral("7"), unit}));
    ASSERT_EQ(process.values.size(), 2u);
    EXPECT_FALSE(process.values[1].isPhrase());
    EXPECT_EQ(process.values[1].text, unit);
}

TEST(GuardSentenceTest, TextNoPatternGivesStaysPlain)
{
    for (const QString& text : {QStringLiteral("Trojan.Test"), QStringLiteral(""),
                                QStringLiteral("Wykryto zagrożenie w czasie rzeczywistym!")}) {
        const GuardSentence sentence = GuardSentence::fromPolish(text);
        EXPECT_FALSE(sentence.isPhrase());
        EXPECT_EQ(sentence.polish(), text);
        EXPECT_EQ(throughJson(sentence), sentence);
    }
}

TEST(GuardSentenceTest, RefusesAStoredSentenceOfNoKindOrTheWrongNumberOfValues)
{
    // In order: an unknown kind, one value and then three where the title takes two, no values
    // member, a value that is not text, no kind, and JSON that is neither a string nor an object.
    const char* bad[] = {
        R"({"kind":"noSuchKind","values":[]})",
        R"({"kind":"titleSuspiciousProcess","values":["1"]})",
        R"({"kind":"titleSuspiciousProcess","values":["1","sh","x"]})",
        R"({"kind":"titleQuarantine"})",
        R"({"kind":"titleQuarantine","values":[3]})",
        R"({"values":["x"]})",
        R"(7)",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        // Parsing happens inside the expectation too, so the refusal may come from either step as
        // long as it is a GuardModelDecodingError.
        EXPECT_THROW(GuardSentence::fromJson(GuardJson::parse(QByteArray(json))), GuardModelDecodingError);
    }
}
