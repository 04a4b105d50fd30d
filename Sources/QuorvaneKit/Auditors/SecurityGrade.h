#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// How well the system's protections stand, by the integrity score's bands.
enum class SecurityGrade : unsigned char { maximum, good, moderate, elevatedRisk };

namespace SecurityGrades {

inline constexpr std::array<SecurityGrade, 4> allCases = {
    SecurityGrade::maximum, SecurityGrade::good, SecurityGrade::moderate, SecurityGrade::elevatedRisk};

/// The band of `score` (0…100): 90 and above maximum, 65 good, 40 moderate, below that elevated risk.
SecurityGrade of(int score);
/// The Polish name the integrity report carries ("Dobra"); the screens name the grade from their tables.
QString displayName(SecurityGrade grade);
/// The grade whose Polish name is exactly `name`, or nothing.
std::optional<SecurityGrade> fromDisplayName(const QString& name);

} // namespace SecurityGrades

} // namespace zelvix
