#include "GuardAuditText.h"

namespace zelvix::GuardAuditTexts {

QString polish(GuardAuditText text)
{
    switch (text) {
#define ZELVIX_GUARD_AUDIT_TEXT_POLISH(name, keySuffix, polish)                                                \
    case GuardAuditText::name:                                                                       \
        return QStringLiteral(polish);
        ZELVIX_GUARD_AUDIT_TEXTS(ZELVIX_GUARD_AUDIT_TEXT_POLISH)
#undef ZELVIX_GUARD_AUDIT_TEXT_POLISH
    }
    return QString();
}

QString fill(const QString& pattern, const QStringList& values)
{
    static const QString placeholder = QStringLiteral("%@");
    QString result;
    qsizetype from = 0;
    qsizetype next = 0;
    for (qsizetype at = pattern.indexOf(placeholder); at >= 0; at = pattern.indexOf(placeholder, from)) {
        result += QStringView(pattern).mid(from, at - from);
        if (next < values.size())
            result += values[next];
        ++next;
        from = at + placeholder.size();
    }
    result += QStringView(pattern).mid(from);
    return result;
}

} // namespace zelvix::GuardAuditTexts
