#pragma once

#include <QString>

#include <exception>
#include <string>

namespace zelvix {

/// Base of every error that carries a text meant for the user. View models catch it
/// and show `description()` as their status text; nothing else crosses a module boundary.
class UserFacingError : public std::exception
{
public:
    UserFacingError() = default;
    explicit UserFacingError(QString description) : m_description(std::move(description)) {}

    /// The text shown to the user. Subclasses whose text depends on the interface
    /// language override this and look it up when asked.
    virtual QString description() const { return m_description; }

    const char* what() const noexcept override
    {
        m_what = description().toStdString();
        return m_what.c_str();
    }

private:
    QString m_description;
    mutable std::string m_what;
};

} // namespace zelvix
