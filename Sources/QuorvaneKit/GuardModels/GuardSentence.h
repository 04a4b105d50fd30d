#pragma once

#include "GuardDecodingContext.h"
#include "GuardPhrase.h"
#include "JsonValue.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

class GuardJsonObject;

/// A sentence of the security kit as a record keeps it: the phrase's kind and its values, each
/// value plain text or, where the kit puts one of its own sentences inside another (a startup
/// entry's name in a title, a refusal beneath a vault error), that sentence. A screen words it
/// in the interface language from the kind alone; `polish()` gives the kit's own Polish text,
/// which exports and the audit report keep.
struct GuardSentence
{
    /// None for plain text (a file's name, a path, a detection's name).
    std::optional<GuardPhraseKind> kind;
    /// The plain text; empty for a phrase.
    QString text;
    /// A phrase's values in its pattern's order.
    std::vector<GuardSentence> values;

    static GuardSentence plain(const QString& text);
    /// `kind` with plain `values`, nested where the kit nests its own sentences (read from the
    /// value's Polish text there, as `fromPolish` reads them).
    static GuardSentence of(GuardPhraseKind kind, const QStringList& values = {});
    /// `kind` with `values` as they are: plain text stays plain even where the kit may nest
    /// a sentence (a path beneath a vault error), a sentence stays that sentence.
    static GuardSentence withValues(GuardPhraseKind kind, std::vector<GuardSentence> values);
    /// A sentence stored in the earlier form, as its Polish text: the kind and values read back
    /// once (`GuardPhrases::read`), else plain text.
    static GuardSentence fromPolish(const QString& text);

    bool isPhrase() const { return kind.has_value(); }
    /// The kit's Polish text, as the earlier records stored it.
    QString polish() const;

    /// Plain text as a JSON string; a phrase as {"kind": case name, "values": [...]}.
    platform::JsonValue toJson() const;
    static GuardSentence fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    /// The sentence a record stores under `key`; none in a record stored before it was kept.
    static std::optional<GuardSentence> storedUnder(const GuardJsonObject& record, const QString& key);
    /// The sentence a record stores under `key`, or, in a record of the earlier form that kept only
    /// the Polish text under `polishKey`, that text read back once (`fromPolish`). The text is
    /// required in both forms.
    static GuardSentence stored(const GuardJsonObject& record, const QString& key, const QString& polishKey);

    friend bool operator==(const GuardSentence&, const GuardSentence&) = default;
};

namespace GuardSentences {
/// Each sentence's Polish text, in order (what evidence and exports carry).
QStringList polish(const QList<GuardSentence>& sentences);
/// Each sentence as `GuardSentence::toJson` writes it, in order.
platform::JsonArray toJson(const QList<GuardSentence>& sentences);
/// The sentences a record stores as an array under `key`; none in a record stored before it kept them.
std::optional<QList<GuardSentence>> storedUnder(const GuardJsonObject& record, const QString& key);
/// The sentences a record stores as an array under `key`, or, in a record of the earlier form
/// that kept only their Polish texts as an array under `polishKey`, each text read back once
/// (`GuardSentence::fromPolish`). The texts are required in both forms.
QList<GuardSentence> stored(const GuardJsonObject& record, const QString& key, const QString& polishKey);
/// As `GuardSentence::stored`, for a sentence a record may leave out: none when `polishKey` is
/// absent.
std::optional<GuardSentence> storedOptional(const GuardJsonObject& record, const QString& key,
                                            const QString& polishKey);
} // namespace GuardSentences

namespace GuardPhrases {
/// Whether the kit puts one of its own sentences as value `index` of `kind`.
bool nestsSentence(GuardPhraseKind kind, qsizetype index);
} // namespace GuardPhrases

} // namespace zelvix
