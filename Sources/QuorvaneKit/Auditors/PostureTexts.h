#pragma once

#include <QString>

namespace zelvix::PostureTexts {

/// What the Guard's Polish texts (check states, the audit report) say for a check or a
/// piece of advice this system has no place for. The screens show the same words from
/// their tables in the user's language.
inline QString notAvailable()
{
    return QString::fromUtf8("niedostępne w tym systemie");
}

} // namespace zelvix::PostureTexts
