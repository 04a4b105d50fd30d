#include "SecurityGrade.h"

namespace zelvix::SecurityGrades {

SecurityGrade of(int score)
{
    if (score >= 90)
        return SecurityGrade::maximum;
    if (score >= 65)
        return SecurityGrade::good;
    if (score >= 40)
        return SecurityGrade::moderate;
    return SecurityGrade::elevatedRisk;
}

QString displayName(SecurityGrade grade)
{
    switch (grade) {
    case SecurityGrade::maximum:
        return QStringLiteral("Maksymalna (macOS Hardened)");
    case SecurityGrade::good:
        return QStringLiteral("Dobra");
    case SecurityGrade::moderate:
        return QStringLiteral("Umiarkowana");
    case SecurityGrade::elevatedRisk:
        break;
    }
    return QStringLiteral("Podwyższone ryzyko");
}

std::optional<SecurityGrade> fromDisplayName(const QString& name)
{
    for (SecurityGrade grade : allCases)
        if (displayName(grade) == name)
            return grade;
    return std::nullopt;
}

} // namespace zelvix::SecurityGrades
