#pragma once

#include "GuardSentence.h"
#include "GuardSentenceError.h"
#include "UserFacingError.h"

#include <QFuture>
#include <QString>

#include <exception>
#include <optional>

namespace zelvix::GuardFutureOutcome {

/// The error a finished future carries, as a sentence: the kit's own for an error it tells in
/// one (the vault's refusals and failures), which a screen words in the interface language, else
/// the error's text as plain text; none when it succeeded. A future that ended without a result
/// and without an error counts as a failure too.
template <typename T> std::optional<GuardSentence> failureSentenceOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const GuardSentenceError& error) {
        return error.sentence();
    } catch (const UserFacingError& error) {
        return GuardSentence::plain(error.description());
    } catch (const std::exception& error) {
        return GuardSentence::plain(QString::fromUtf8(error.what()));
    } catch (...) {
        return GuardSentence::plain(QString());
    }
    if constexpr (!std::is_void_v<T>) {
        if (future.resultCount() == 0)
            return GuardSentence::plain(QString());
    }
    return std::nullopt;
}

/// The user-facing text of the error a finished future carries (a sentence's Polish text);
/// none when it succeeded.
template <typename T> std::optional<QString> failureOf(QFuture<T> future)
{
    if (const std::optional<GuardSentence> failure = failureSentenceOf(std::move(future)))
        return failure->polish();
    return std::nullopt;
}

} // namespace zelvix::GuardFutureOutcome
