#pragma once

#include "UserFacingError.h"

#include <QFuture>
#include <QString>

#include <exception>
#include <optional>

namespace zelvix::GuardFutureOutcome {

/// The user-facing text of the error a finished future carries; none when it succeeded.
/// A future that ended without a result and without an error counts as a failure too.
template <typename T> std::optional<QString> failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
    } catch (const UserFacingError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
    if constexpr (!std::is_void_v<T>) {
        if (future.resultCount() == 0)
            return QString();
    }
    return std::nullopt;
}

} // namespace zelvix::GuardFutureOutcome
