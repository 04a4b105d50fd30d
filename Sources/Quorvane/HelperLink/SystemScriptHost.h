#pragma once

#include "ScriptHost.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The host the application runs its scripts on: each of its hosts in turn is asked
/// whether the text is one of its scripts; the first that knows it carries it out. A text
/// none knows cannot be built.
class SystemScriptHost final : public ScriptHost
{
public:
    /// Answers the outcome of a source it knows, else nothing.
    using Recogniser = std::function<std::optional<ScriptOutcome>(const QString& source)>;

    /// `fallback` runs whatever the recognisers leave (it may still refuse to build it).
    SystemScriptHost(std::vector<Recogniser> recognisers, ScriptHost& fallback);

    ScriptOutcome execute(const QString& source) override;

private:
    std::vector<Recogniser> m_recognisers;
    ScriptHost& m_fallback;
};

} // namespace zelvix
