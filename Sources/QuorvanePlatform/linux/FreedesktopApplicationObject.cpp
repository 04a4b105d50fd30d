#include "FreedesktopApplicationObject.h"

namespace zelvix::platform {

void FreedesktopApplicationObject::Activate(const QVariantMap&)
{
    emit activated();
}

void FreedesktopApplicationObject::Open(const QStringList&, const QVariantMap&)
{
    emit activated();
}

void FreedesktopApplicationObject::ActivateAction(const QString&, const QVariantList&, const QVariantMap&)
{
    emit activated();
}

} // namespace zelvix::platform
