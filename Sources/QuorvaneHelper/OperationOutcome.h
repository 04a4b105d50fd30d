#pragma once

#include "GuardSentence.h"

#include <QString>

#include <optional>

namespace zelvix {

/// What the daemon answers for one operation: success, or failure with an optional account of
/// it: one of the kit's sentences (its refusals and errors), or plain text (a tool's output, a
/// launch error).
struct OperationOutcome
{
    bool success = false;
    std::optional<GuardSentence> failure;

    static OperationOutcome succeeded() { return {true, std::nullopt}; }
    static OperationOutcome failed(GuardSentence failure) { return {false, std::move(failure)}; }
    static OperationOutcome failed(GuardPhraseKind kind, const QStringList& values = {})
    {
        return failed(GuardSentence::of(kind, values));
    }
    /// Plain text, or none (a tool's output that is not UTF-8).
    static OperationOutcome failed(std::optional<QString> text)
    {
        return {false, text ? std::optional(GuardSentence::plain(*text)) : std::nullopt};
    }

    /// The failure's Polish text, what every client reads.
    std::optional<QString> text() const { return failure ? std::optional(failure->polish()) : std::nullopt; }

    /// Alike when every client reads them alike: the same flag and Polish text. (Which kind a
    /// text is told by is what `failure` shows.)
    bool operator==(const OperationOutcome& other) const
    {
        return success == other.success && text() == other.text();
    }
};

} // namespace zelvix
