#include "ErrorDescription.h"

#include "UserFacingError.h"

#include <QUnhandledException>

namespace zelvix::platform {

QString describeError(std::exception_ptr error, const QString& fallback)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& e) {
        if (e.exception())
            return describeError(e.exception(), fallback);
    } catch (const UserFacingError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return fallback;
}

} // namespace zelvix::platform
