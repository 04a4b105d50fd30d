#pragma once

#include <QString>

namespace zelvix {

/// The start-up disk's S.M.A.R.T. verdict as the disk tools gave it: none readable, verified,
/// or another verdict in the tool's own words. Each screen words the first two itself.
struct SmartStatus
{
    enum class State { noData, verified, reported };
    State state = State::noData;
    /// The verdict as the tool printed it, trimmed; empty unless `reported`.
    QString verdict;

    static SmartStatus noData() { return {}; }
    static SmartStatus verified() { return {State::verified, {}}; }
    static SmartStatus reported(QString verdict) { return {State::reported, std::move(verdict)}; }

    bool operator==(const SmartStatus&) const = default;
};

} // namespace zelvix
