#pragma once

#include <QString>
#include <QUrl>

#include <array>
#include <optional>

namespace zelvix {

/// One of the eight privacy services whose grants the security module audits.
enum class TCCPermissionCategory : unsigned char {
    camera,
    microphone,
    screenCapture,
    accessibility,
    fullDiskAccess,
    inputMonitoring,
    addressBook,
    calendar,
};

namespace TCCPermissionCategories {
/// Every case in declaration order.
inline constexpr std::array<TCCPermissionCategory, 8> allCases = {
    TCCPermissionCategory::camera,         TCCPermissionCategory::microphone,
    TCCPermissionCategory::screenCapture,  TCCPermissionCategory::accessibility,
    TCCPermissionCategory::fullDiskAccess, TCCPermissionCategory::inputMonitoring,
    TCCPermissionCategory::addressBook,    TCCPermissionCategory::calendar,
};

/// The coded form: the privacy-service identifier of the permission databases ("kTCCServiceCamera").
QString rawValue(TCCPermissionCategory category);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<TCCPermissionCategory> fromRawValue(const QString& raw);
/// The case's own name ("camera", "screenCapture"), as the screens name a service.
QString caseName(TCCPermissionCategory category);
/// The case named `name` exactly, or nothing.
std::optional<TCCPermissionCategory> fromCaseName(const QString& name);
/// The fixed Polish label ("Dostęp do kamery").
QString displayName(TCCPermissionCategory category);
/// The service name "/usr/bin/tccutil reset" takes: the raw value without "kTCCService".
QString tccutilServiceName(TCCPermissionCategory category);
/// The symbol shown beside the category ("video").
QString iconName(TCCPermissionCategory category);
/// The anchor of the category's privacy pane ("Privacy_Camera"); not always the raw value's tail.
QString settingsPaneAnchor(TCCPermissionCategory category);
/// "x-apple.systempreferences:com.apple.preference.security?" followed by the pane anchor;
/// none only if that text were no URL.
std::optional<QUrl> settingsURL(TCCPermissionCategory category);
} // namespace TCCPermissionCategories

} // namespace zelvix
