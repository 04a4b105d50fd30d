/*
 * Shows or withdraws one waiting notification as calls to the helper start and stop waiting for
 * authorisation.
 */
#include "helperlink/HelperAuthorizationNotice.h"

#include "texts/Text.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zelvix::HelperAuthorizationNotice {
namespace {

// One notification however many calls wait: a second one replaces the first.
const QString identifier = QStringLiteral("com.zelvix.helper.waiting-for-authorization");

} // namespace

NotificationRequest request()
{
    NotificationRequest shown;
    shown.identifier = identifier;
    shown.content.title = t("helperAuthorizationWaitTitle"_key);
    shown.content.body = t("helperAuthorizationWaitBody"_key);
    return shown;
}

std::function<void(bool waiting)> through(NotificationCenter& center)
{
    return [&center](bool waiting) {
        QCoreApplication* application = QCoreApplication::instance();
        // Without an application object there is no event loop to post to, so the notice is
        // dropped.
        if (!application)
            return;
        // Queued to the application's thread, so the calling thread does not wait. The centre is
        // captured by reference and must still exist when the posted step runs.
        QMetaObject::invokeMethod(
            application,
            [&center, waiting] {
                if (waiting)
                    center.add(request());
                else
                    center.removeDeliveredNotifications({identifier});
            },
            Qt::QueuedConnection);
    };
}

} // namespace zelvix::HelperAuthorizationNotice
