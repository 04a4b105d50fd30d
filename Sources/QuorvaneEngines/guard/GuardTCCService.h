#pragma once

#include "TCCPermissionCategory.h"

#include <QObject>

namespace zelvix {

/// The privacy services as QML names them (the namespace `GuardTCCServices`,
/// `GuardTCCServices.CAMERA`): a grant row carries its service so that the settings button hands
/// the controller the case itself, not its name.
namespace GuardTCCServices {
Q_NAMESPACE

/// The kit's `TCCPermissionCategory` cases, in the same order.
enum class GuardTCCService : unsigned char {
    CAMERA,
    MICROPHONE,
    SCREEN_CAPTURE,
    ACCESSIBILITY,
    FULL_DISK_ACCESS,
    INPUT_MONITORING,
    ADDRESS_BOOK,
    CALENDAR,
};
Q_ENUM_NS(GuardTCCService)

GuardTCCService of(TCCPermissionCategory category);
TCCPermissionCategory category(GuardTCCService service);
} // namespace GuardTCCServices

using GuardTCCService = GuardTCCServices::GuardTCCService;

} // namespace zelvix
