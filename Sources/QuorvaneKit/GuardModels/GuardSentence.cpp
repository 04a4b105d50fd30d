/*
 * Sentences move here between three forms: a tree of kinds and values, the Polish text, and JSON.
 * Text enters through `fromPolish`, which hands a recognised phrase to `of`; `of` calls
 * `fromPolish` again for the places `nestsSentence` names, so the tree is built from the outside
 * in, and `polish` words it from the inside out. The `stored` readers take the structured form
 * when a record has it and read the Polish text back otherwise. `of`, `withValues` and `fromJson`
 * all keep one value for each "%@" in the kind's pattern.
 */
#include "GuardSentence.h"

#include "GuardJson.h"
#include "GuardJsonObject.h"
#include "GuardPhraseKindNames.h"

#include <QJsonArray>

namespace zelvix {

namespace GuardPhrases {

// `index` counts the pattern's places from 0. Only `of` asks this; `withValues` and `fromJson`
// take the nesting they are given.
bool nestsSentence(GuardPhraseKind kind, qsizetype index)
{
    switch (kind) {
    // A startup entry's or a library's name, as the scanners and auditors word them.
    case GuardPhraseKind::titleTamperedSignature:
    case GuardPhraseKind::titleStartupScript:
    case GuardPhraseKind::titleUntrustedKernelExtension:
    case GuardPhraseKind::titleOrphanedEntry:
    case GuardPhraseKind::titleUnsignedSystemService:
        return index == 0;
    case GuardPhraseKind::titleLibraryThreat:
    case GuardPhraseKind::titleDetectionInEntry:
        return index == 1;
    // The issue a sudoers finding names; a download's first reason.
    case GuardPhraseKind::titleSudoersViolation:
        return index == 0;
    case GuardPhraseKind::titleQuarantineReason:
        return index == 1;
    // An installer's first reason; the process a device alert names.
    case GuardPhraseKind::alertInstallerMessage:
        return index == 1;
    case GuardPhraseKind::alertDeviceMessage:
        return index == 0;
    // The certificate an installer's signature names, or the word for none.
    case GuardPhraseKind::reasonInstallerUntrustedCertificate:
        return index == 0;
    // What failed beneath a vault error: a refusal, or a path.
    case GuardPhraseKind::refusalInvalidPath:
    case GuardPhraseKind::vaultFileNotFound:
    case GuardPhraseKind::vaultDestinationExists:
    case GuardPhraseKind::vaultPermissionDenied:
    case GuardPhraseKind::vaultMetadataCorrupted:
    case GuardPhraseKind::vaultAdministratorRequired:
    case GuardPhraseKind::vaultIOError:
        return index == 0;
    // A kind added to the enum lands here without a compiler warning, so `of` keeps its values as
    // plain text until it is listed above.
    default:
        return false;
    }
}

} // namespace GuardPhrases

namespace GuardSentences {

QStringList polish(const QList<GuardSentence>& sentences)
{
    QStringList texts;
    texts.reserve(sentences.size());
    for (const GuardSentence& sentence : sentences)
        texts << sentence.polish();
    return texts;
}

platform::JsonArray toJson(const QList<GuardSentence>& sentences)
{
    platform::JsonArray array;
    for (const GuardSentence& sentence : sentences)
        array.push_back(sentence.toJson());
    return array;
}

std::optional<QList<GuardSentence>> storedUnder(const GuardJsonObject& record, const QString& key)
{
    // No value gives none, while a stored empty array gives an empty list; `NetworkConnectionItem`
    // relies on that difference.
    const std::optional<QJsonValue> value = record.optional(key);
    if (!value)
        return std::nullopt;
    const GuardDecodingContext at = record.member(key);
    const QJsonArray array = GuardJson::readArray(*value, at);
    QList<GuardSentence> sentences;
    for (qsizetype i = 0; i < array.size(); ++i)
        sentences << GuardSentence::fromJson(array.at(i), at.element(i));
    return sentences;
}

QList<GuardSentence> stored(const GuardJsonObject& record, const QString& key, const QString& polishKey)
{
    // The texts are required in either form: the earlier readers need them.
    const QStringList polishTexts = record.stringArray(polishKey);
    // Stored sentences win as a whole; the Polish texts are not compared with them.
    if (std::optional<QList<GuardSentence>> sentences = storedUnder(record, key))
        return *std::move(sentences);
    QList<GuardSentence> sentences;
    for (const QString& text : polishTexts)
        sentences << GuardSentence::fromPolish(text);
    return sentences;
}

std::optional<GuardSentence> storedOptional(const GuardJsonObject& record, const QString& key,
                                            const QString& polishKey)
{
    // The Polish text alone decides presence: without it the result is none, even if `key` holds a
    // sentence.
    if (!record.optionalString(polishKey))
        return std::nullopt;
    return GuardSentence::stored(record, key, polishKey);
}

} // namespace GuardSentences

GuardSentence GuardSentence::plain(const QString& text)
{
    return GuardSentence{.kind = std::nullopt, .text = text, .values = {}};
}

GuardSentence GuardSentence::of(GuardPhraseKind kind, const QStringList& values)
{
    GuardSentence made{.kind = kind, .text = {}, .values = {}};
    // The pattern, not the caller's list, sets the number of values. With two places and one value
    // given, `values.value(1)` yields an empty string for the second; with three given, the third
    // is dropped.
    const qsizetype slotCount = GuardPhrases::pattern(kind).count(QStringLiteral("%@"));
    for (qsizetype i = 0; i < slotCount; ++i) {
        const QString value = values.value(i);
        // For `titleLibraryThreat`, value 0 stays plain and value 1 is read as a sentence, which
        // may nest another in turn.
        made.values.push_back(GuardPhrases::nestsSentence(kind, i) ? fromPolish(value) : plain(value));
    }
    return made;
}

// Nothing is read back from text here. Missing values become empty plain sentences, and surplus
// ones are cut from the end.
GuardSentence GuardSentence::withValues(GuardPhraseKind kind, std::vector<GuardSentence> values)
{
    // As many values as the pattern has places, as `of` and the stored form keep them.
    values.resize(size_t(GuardPhrases::pattern(kind).count(QStringLiteral("%@"))));
    return GuardSentence{.kind = kind, .text = {}, .values = std::move(values)};
}

// Text that matches no phrase is kept whole as plain text, so `polish` returns it unchanged.
GuardSentence GuardSentence::fromPolish(const QString& text)
{
    const std::optional<GuardPhrase> phrase = GuardPhrases::read(text);
    return phrase ? of(phrase->kind, phrase->values) : plain(text);
}

QString GuardSentence::polish() const
{
    if (!kind)
        return text;
    // Nested sentences must become text first, because the pattern is filled with strings, in the
    // order of `values`.
    QStringList filled;
    for (const GuardSentence& value : values)
        filled << value.polish();
    return GuardPhrases::text(*kind, filled);
}

platform::JsonValue GuardSentence::toJson() const
{
    // The JSON type marks the form: a bare string is plain text, an object a phrase. `fromJson`
    // tells them apart by this alone.
    if (!kind)
        return text;
    platform::JsonArray array;
    for (const GuardSentence& value : values)
        array.push_back(value.toJson());
    return platform::JsonObject{
        {QStringLiteral("kind"), GuardPhrases::kindName(*kind)},
        {QStringLiteral("values"), std::move(array)},
    };
}

GuardSentence GuardSentence::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    // A string stays plain even if it reads like a known phrase; only `fromPolish` recognises
    // phrases in text.
    if (json.isString())
        return plain(json.toString());
    const GuardJsonObject o(json, context);
    const QString name = o.string(QStringLiteral("kind"));
    const std::optional<GuardPhraseKind> kind = GuardPhrases::kindNamed(name);
    // `*kind` is used below without another check, so this relies on `fail` not returning.
    if (!kind)
        GuardJson::fail(GuardModelDecodingError::Kind::dataCorrupted, o.member(QStringLiteral("kind")),
                        QStringLiteral("Cannot initialize GuardPhraseKind from invalid String value %1").arg(name));
    const GuardDecodingContext at = o.member(QStringLiteral("values"));
    const QJsonArray array = GuardJson::readArray(o.required(QStringLiteral("values")), at);
    const qsizetype slotCount = GuardPhrases::pattern(*kind).count(QStringLiteral("%@"));
    // The count must match exactly, unlike in `of`, which pads or drops. A kind with two places
    // and an array of one fails with "Expected 2 values" and "found 1".
    if (array.size() != slotCount)
        GuardJson::fail(GuardModelDecodingError::Kind::dataCorrupted, at,
                        QStringLiteral("Expected %1 values for %2 but found %3")
                            .arg(slotCount)
                            .arg(name)
                            .arg(array.size()));
    GuardSentence made{.kind = kind, .text = {}, .values = {}};
    // Each value is decoded by the same rules, with its index added to the context, so nested
    // phrases of any depth are checked too.
    for (qsizetype i = 0; i < array.size(); ++i)
        made.values.push_back(fromJson(array.at(i), at.element(i)));
    return made;
}

std::optional<GuardSentence> GuardSentence::storedUnder(const GuardJsonObject& record, const QString& key)
{
    const std::optional<QJsonValue> value = record.optional(key);
    if (!value)
        return std::nullopt;
    return fromJson(*value, record.member(key));
}

GuardSentence GuardSentence::stored(const GuardJsonObject& record, const QString& key, const QString& polishKey)
{
    // The text is required in either form: the earlier readers need it.
    const QString polishText = record.string(polishKey);
    // The text read above is used only when no sentence is stored; a stored one is returned
    // without comparing the two.
    if (std::optional<GuardSentence> sentence = storedUnder(record, key))
        return *std::move(sentence);
    return fromPolish(polishText);
}

} // namespace zelvix
