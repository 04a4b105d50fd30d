#pragma once

namespace zelvix {

/// Makes the disk benchmark screen's and the system report card's state known to QML.
void registerBenchmarkReportTypes();

} // namespace zelvix
