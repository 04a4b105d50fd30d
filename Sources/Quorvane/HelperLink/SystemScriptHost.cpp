#include "SystemScriptHost.h"

#include "FinderScriptHost.h"
#include "LoginItemsScriptHost.h"

namespace zelvix {

namespace {

// AppleScript's generic error number; the Finder's answers carry only a message.
constexpr int finderScriptError = -2700;

// The application runs no shell as root: every change to the system is a typed operation of
// the daemon (`PrivilegedOperations`), and the daemon installs itself (`HelperInstaller`).
// A script asking for administrator privileges is therefore never built.
class NoRootShell final : public ScriptHost
{
public:
    ScriptOutcome execute(const QString&) override { return ScriptOutcome::notBuiltOutcome(); }
};

} // namespace

SystemScriptHost::SystemScriptHost(std::vector<Recogniser> recognisers, ScriptHost& fallback)
    : m_recognisers(std::move(recognisers)), m_fallback(fallback)
{
}

ScriptOutcome SystemScriptHost::execute(const QString& source)
{
    for (const Recogniser& recognise : m_recognisers) {
        if (auto outcome = recognise(source))
            return *outcome;
    }
    return m_fallback.execute(source);
}

ScriptHost& ScriptHost::system()
{
    static NoRootShell noRootShell;
    static const LoginItemsScriptHost loginItems;
    static const platform::FinderScriptHost finder;
    static SystemScriptHost host(
        {
            [](const QString& source) { return loginItems.run(source); },
            [](const QString& source) -> std::optional<ScriptOutcome> {
                const auto outcome = finder.run(source);
                if (!outcome)
                    return std::nullopt;
                if (outcome->succeeded)
                    return ScriptOutcome::completedWith(outcome->result);
                return ScriptOutcome::failedWith(finderScriptError, outcome->errorMessage);
            },
        },
        noRootShell);
    return host;
}

} // namespace zelvix
