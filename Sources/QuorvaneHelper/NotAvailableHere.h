#pragma once

#include "HelperHost.h"
#include "HelperProtocol.h"
#include "OperationOutcome.h"

namespace zelvix {

/// The requests this system has no tool for. Such a request is answered "not available on
/// this system" (the kit's one sentence for it) before the system's authority is asked, so
/// nobody types a password for nothing; the operation itself answers the same when it is
/// reached another way (the one-shot road).
namespace NotAvailableHere {

/// The tool `method` runs that is missing here, or empty when it has everything it runs.
QString missingTool(const HelperHost& host, HelperProtocol::Method method);
bool lacks(const HelperHost& host, HelperProtocol::Method method);

GuardSentence sentence();
OperationOutcome answer();

} // namespace NotAvailableHere

} // namespace zelvix
