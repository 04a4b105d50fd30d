#include "GuardViewModel.h"

namespace zelvix {

void GuardViewModel::exportFindingsCSV() {}

void GuardViewModel::exportSecurityAuditReport() {}

void GuardViewModel::openVirusTotal(const QString&) {}

void GuardViewModel::openVirusTotalForProcess(const ProcessTreeNode&) {}

void GuardViewModel::openVirusTotalForProcess(int) {}

void GuardViewModel::openFullDiskAccessSettings() {}

void GuardViewModel::revealPath(const QString&) {}

} // namespace zelvix
