#pragma once

#include "CodeSigningReport.h"
#include "GuardJson.h"

#include <ostream>

namespace zelvix {

// Failures show the verdict and the report as JSON instead of raw bytes.
inline void PrintTo(CodeSignStatus status, std::ostream* out)
{
    *out << CodeSignStatuses::rawValue(status).toStdString();
}

inline void PrintTo(const CodeSigningReport& report, std::ostream* out)
{
    *out << GuardJson::encode(report).toStdString();
}

} // namespace zelvix
