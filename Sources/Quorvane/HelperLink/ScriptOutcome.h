#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// What running one script gave: a result, a script error, or no script at all.
struct ScriptOutcome
{
    enum class Status {
        completed, ///< ran; `result` holds its string value when it has one
        notBuilt,  ///< no script could be made from the source
        failed,    ///< ran and raised `errorNumber` with an optional message
    };

    /// The error number of a script the system would not run with administrator rights
    /// (no authentication agent, or not authorised).
    static constexpr int notAuthorisedError = -1743;

    Status status = Status::notBuilt;
    std::optional<QString> result;
    int errorNumber = 0;
    std::optional<QString> errorMessage;

    static ScriptOutcome completedWith(std::optional<QString> result)
    {
        return {Status::completed, std::move(result), 0, {}};
    }
    static ScriptOutcome notBuiltOutcome() { return {}; }
    static ScriptOutcome failedWith(int number, std::optional<QString> message)
    {
        return {Status::failed, std::nullopt, number, std::move(message)};
    }

    bool operator==(const ScriptOutcome&) const = default;
};

} // namespace zelvix
