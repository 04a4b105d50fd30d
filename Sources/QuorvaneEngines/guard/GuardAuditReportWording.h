#pragma once

#include "GuardAuditWording.h"
#include "texts/LocalizedKey.h"

namespace zelvix::GuardAuditReportWording {

/// The key of one of the audit report's fixed texts.
LocalizedKey keyOf(GuardAuditText text);

/// The audit report worded in the interface language: its texts from the tables, the engine's
/// kinds and stored sentences as the screens name them. In Polish the report reads exactly as
/// the engine's own.
GuardAuditWording interfaceLanguage();

} // namespace zelvix::GuardAuditReportWording
