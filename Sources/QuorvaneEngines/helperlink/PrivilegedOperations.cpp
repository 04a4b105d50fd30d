/*
 * Picks a route to root anew for each operation: a one-shot run while the helper is not installed,
 * else a request to the daemon. HelperClientError becomes a failed Outcome, so callers need not
 * catch it.
 */
#include "helperlink/PrivilegedOperations.h"

#include "helperlink/HelperClient.h"
#include "helperlink/HelperClientError.h"
#include "helperlink/HelperOneShotRun.h"

#include "HelperSystemLocations.h"

namespace zelvix {
namespace {

class SystemPrivilegedOperations final : public PrivilegedOperations
{
public:
    Outcome perform(HelperProtocol::Method method, const QStringList& arguments) override
    {
        // The identity mapper checks the helper's paths as they stand.
        if (!HelperSystemLocations::isHelperInstalled([](const QString& path) { return path; }))
            return m_oneShot.perform(method, arguments);
        try {
            // Blocks until the daemon answers; an error held by the future is rethrown here,
            // inside the try.
            HelperClient::shared().request(method, arguments).waitForFinished();
            return Outcome::done();
        } catch (const HelperClientError& error) {
            return Outcome::failed(error.description());
        }
    }

private:
    HelperOneShotRun m_oneShot{platform::ToolRunner::system()};
};

} // namespace

PrivilegedOperations& PrivilegedOperations::system()
{
    // Built on first use and shared by all callers afterwards.
    static SystemPrivilegedOperations operations;
    return operations;
}

} // namespace zelvix
