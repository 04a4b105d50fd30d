#include "TCCPermissionCategory.h"

#include <QStringList>

namespace zelvix::TCCPermissionCategories {

QString rawValue(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return QStringLiteral("kTCCServiceCamera");
    case TCCPermissionCategory::microphone:
        return QStringLiteral("kTCCServiceMicrophone");
    case TCCPermissionCategory::screenCapture:
        return QStringLiteral("kTCCServiceScreenCapture");
    case TCCPermissionCategory::accessibility:
        return QStringLiteral("kTCCServiceAccessibility");
    case TCCPermissionCategory::fullDiskAccess:
        return QStringLiteral("kTCCServiceSystemPolicyAllFiles");
    case TCCPermissionCategory::inputMonitoring:
        return QStringLiteral("kTCCServiceListenEvent");
    case TCCPermissionCategory::addressBook:
        return QStringLiteral("kTCCServiceAddressBook");
    case TCCPermissionCategory::calendar:
        return QStringLiteral("kTCCServiceCalendar");
    }
    return {};
}

std::optional<TCCPermissionCategory> fromRawValue(const QString& raw)
{
    for (TCCPermissionCategory category : allCases)
        if (rawValue(category) == raw)
            return category;
    return std::nullopt;
}

QString caseName(TCCPermissionCategory category)
{
    static const QStringList names{"camera",         "microphone",      "screenCapture", "accessibility",
                                   "fullDiskAccess", "inputMonitoring", "addressBook",   "calendar"};
    return names.value(int(category));
}

std::optional<TCCPermissionCategory> fromCaseName(const QString& name)
{
    for (TCCPermissionCategory category : allCases)
        if (caseName(category) == name)
            return category;
    return std::nullopt;
}

QString displayName(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return QStringLiteral("Dostęp do kamery");
    case TCCPermissionCategory::microphone:
        return QStringLiteral("Dostęp do mikrofonu");
    case TCCPermissionCategory::screenCapture:
        return QStringLiteral("Nagrywanie ekranu");
    case TCCPermissionCategory::accessibility:
        return QStringLiteral("Funkcje dostępności (Accessibility)");
    case TCCPermissionCategory::fullDiskAccess:
        return QStringLiteral("Pełny dostęp do dysku (FDA)");
    case TCCPermissionCategory::inputMonitoring:
        return QStringLiteral("Monitorowanie klawiatury (Keylogger)");
    case TCCPermissionCategory::addressBook:
        return QStringLiteral("Kontakty");
    case TCCPermissionCategory::calendar:
        return QStringLiteral("Kalendarz");
    }
    return {};
}

QString tccutilServiceName(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return QStringLiteral("Camera");
    case TCCPermissionCategory::microphone:
        return QStringLiteral("Microphone");
    case TCCPermissionCategory::screenCapture:
        return QStringLiteral("ScreenCapture");
    case TCCPermissionCategory::accessibility:
        return QStringLiteral("Accessibility");
    case TCCPermissionCategory::fullDiskAccess:
        return QStringLiteral("SystemPolicyAllFiles");
    case TCCPermissionCategory::inputMonitoring:
        return QStringLiteral("ListenEvent");
    case TCCPermissionCategory::addressBook:
        return QStringLiteral("AddressBook");
    case TCCPermissionCategory::calendar:
        return QStringLiteral("Calendar");
    }
    return {};
}

QString iconName(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return QStringLiteral("video");
    case TCCPermissionCategory::microphone:
        return QStringLiteral("mic");
    case TCCPermissionCategory::screenCapture:
        return QStringLiteral("display");
    case TCCPermissionCategory::accessibility:
        return QStringLiteral("hand.tap");
    case TCCPermissionCategory::fullDiskAccess:
        return QStringLiteral("externaldrive.badge.shield");
    case TCCPermissionCategory::inputMonitoring:
        return QStringLiteral("keyboard");
    case TCCPermissionCategory::addressBook:
        return QStringLiteral("person.crop.square");
    case TCCPermissionCategory::calendar:
        return QStringLiteral("calendar");
    }
    return {};
}

QString settingsPaneAnchor(TCCPermissionCategory category)
{
    switch (category) {
    case TCCPermissionCategory::camera:
        return QStringLiteral("Privacy_Camera");
    case TCCPermissionCategory::microphone:
        return QStringLiteral("Privacy_Microphone");
    case TCCPermissionCategory::screenCapture:
        return QStringLiteral("Privacy_ScreenCapture");
    case TCCPermissionCategory::accessibility:
        return QStringLiteral("Privacy_Accessibility");
    case TCCPermissionCategory::fullDiskAccess:
        return QStringLiteral("Privacy_AllFiles");
    case TCCPermissionCategory::inputMonitoring:
        return QStringLiteral("Privacy_ListenEvent");
    case TCCPermissionCategory::addressBook:
        return QStringLiteral("Privacy_Contacts");
    case TCCPermissionCategory::calendar:
        return QStringLiteral("Privacy_Calendars");
    }
    return {};
}

std::optional<QUrl> settingsURL(TCCPermissionCategory category)
{
    const QUrl url(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") +
                   settingsPaneAnchor(category));
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace zelvix::TCCPermissionCategories
