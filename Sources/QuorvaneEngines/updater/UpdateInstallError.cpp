#include "updater/UpdateInstallError.h"

#include "texts/Text.h"

namespace zelvix {

QString UpdateInstallError::description() const
{
    switch (m_kind) {
    case Kind::extractionFailed:
        return t(LocalizedKey::updateErrorExtractionFailed, m_detail);
    case Kind::codesignFailed:
        return t(LocalizedKey::updateErrorCodesignFailed, m_detail);
    case Kind::replaceFailed:
        return t(LocalizedKey::updateErrorReplaceFailed, m_detail);
    case Kind::insecureURL:
        return t(LocalizedKey::updateErrorInsecureURL);
    case Kind::hashMismatch:
        return t(LocalizedKey::updateErrorHashMismatch);
    case Kind::signatureMissing:
        return t(LocalizedKey::updateErrorSignatureMissing);
    case Kind::signatureMismatch:
        return t(LocalizedKey::updateErrorSignatureMismatch);
    case Kind::bundleNotFound:
        return t(LocalizedKey::updateErrorBundleNotFound);
    case Kind::bundleIdentifierMismatch:
        return t(LocalizedKey::updateErrorIdentifierMismatch);
    case Kind::notNewerVersion:
        return t(LocalizedKey::updateErrorNotNewer);
    case Kind::destinationNotWritable:
        return t(LocalizedKey::updateErrorNotWritable);
    case Kind::managedInstall:
        return t(LocalizedKey::updateErrorManagedInstall);
    case Kind::transportFailed:
    case Kind::fileSystemFailed:
        return m_detail;
    }
    return m_detail;
}

} // namespace zelvix
