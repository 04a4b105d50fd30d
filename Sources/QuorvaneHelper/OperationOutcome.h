#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// What the daemon answers for one operation: success (no text), or failure with an
/// optional text.
struct OperationOutcome
{
    bool success = false;
    std::optional<QString> text;

    static OperationOutcome succeeded() { return {true, std::nullopt}; }
    static OperationOutcome failed(std::optional<QString> text) { return {false, std::move(text)}; }

    bool operator==(const OperationOutcome&) const = default;
};

} // namespace zelvix
