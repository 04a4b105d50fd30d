#pragma once

namespace zelvix {

/// How the application ends when asked to (SIGTERM, SIGINT, the Quit item): through the
/// event loop's own way out, with the work that holds scratch files (the disk benchmark)
/// cancelled rather than waited for. Main thread, once the application object exists.
namespace OrderlyQuit {

void install();

} // namespace OrderlyQuit

} // namespace zelvix
