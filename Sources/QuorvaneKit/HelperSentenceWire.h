#pragma once

#include "GuardSentence.h"

#include <QJsonValue>

#include <optional>

namespace zelvix {

/// A failure's sentence as the helper link's answers carry it ("sentence"): the form
/// `GuardSentence::toJson` writes, a plain text as a string and a phrase as
/// {"kind": case name, "values": [...]}.
namespace HelperSentenceWire {

QJsonValue encode(const GuardSentence& sentence);
/// Strict: a string, or an object of exactly "kind" (a kind the kit knows) and "values" (as
/// many as its pattern has places, each again such a sentence). Anything else is malformed
/// (empty).
std::optional<GuardSentence> decode(const QJsonValue& value);
/// The sentence with its plain texts cut, in order, so that they hold at most `budget` UTF-16
/// units in all (never inside a surrogate pair); its kinds and the number of its values stay.
GuardSentence cut(GuardSentence sentence, qsizetype budget);

} // namespace HelperSentenceWire

} // namespace zelvix
