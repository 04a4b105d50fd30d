#pragma once

#include "preferences/Settings.h"

namespace zelvix::test {

/// Sets the interface language for a scope, then puts back the one that was set before.
class InLanguage
{
public:
    explicit InLanguage(AppLanguage language) : m_before(Settings::shared().language())
    {
        Settings::shared().setLanguage(language);
    }
    ~InLanguage() { Settings::shared().setLanguage(m_before); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    AppLanguage m_before;
};

} // namespace zelvix::test
