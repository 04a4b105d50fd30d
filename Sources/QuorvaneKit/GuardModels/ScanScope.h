#pragma once

#include "GuardDecodingContext.h"
#include "JsonValue.h"

#include <QJsonValue>
#include <QList>
#include <QUrl>

namespace zelvix {

/// What a security scan covers: one of three fixed scopes, or folders the user chose.
/// Coded as an object with exactly one key, the case name: {"quickPersistence":{}} or
/// {"customPaths":{"_0":["file:\/\/\/..."]}}.
class ScanScope
{
public:
    enum class Case : unsigned char { quickPersistence, fullSystemSecurity, fullDriveScan, customPaths };

    static ScanScope quickPersistence() { return ScanScope(Case::quickPersistence, {}); }
    static ScanScope fullSystemSecurity() { return ScanScope(Case::fullSystemSecurity, {}); }
    static ScanScope fullDriveScan() { return ScanScope(Case::fullDriveScan, {}); }
    /// The folders to walk, in the given order (an empty list is a valid value).
    static ScanScope customPaths(QList<QUrl> folders)
    {
        return ScanScope(Case::customPaths, std::move(folders));
    }

    Case kind() const { return m_case; }
    /// The payload of `customPaths`; empty for the other cases.
    const QList<QUrl>& customPathURLs() const { return m_customPaths; }

    platform::JsonValue toJson() const;
    /// Keys other than the four case names are ignored; none or more than one of them fails
    /// with "Invalid number of keys found, expected one.".
    static ScanScope fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const ScanScope&, const ScanScope&) = default;

private:
    ScanScope(Case kind, QList<QUrl> folders) : m_case(kind), m_customPaths(std::move(folders)) {}

    Case m_case;
    QList<QUrl> m_customPaths;
};

/// The case's number (0 to 3), then for `customPaths` the count and each URL in order.
size_t qHash(const ScanScope& scope, size_t seed = 0) noexcept;

} // namespace zelvix
