/*
 * Turns an error's kind into the text the user reads. Extraction, signing and replacement failures
 * put the stored detail into a translated sentence, while the other kinds with a key of their own
 * leave the detail out.
 */
#include "updater/UpdateInstallError.h"

#include "texts/Text.h"

namespace zelvix {

QString UpdateInstallError::description() const
{
    switch (m_kind) {
    case Kind::extractionFailed:
        return t("updateErrorExtractionFailed"_key, m_detail);
    case Kind::codesignFailed:
        return t("updateErrorCodesignFailed"_key, m_detail);
    case Kind::replaceFailed:
        return t("updateErrorReplaceFailed"_key, m_detail);
    case Kind::insecureURL:
        return t("updateErrorInsecureURL"_key);
    case Kind::hashMismatch:
        return t("updateErrorHashMismatch"_key);
    case Kind::signatureMissing:
        return t("updateErrorSignatureMissing"_key);
    case Kind::signatureMismatch:
        return t("updateErrorSignatureMismatch"_key);
    case Kind::bundleNotFound:
        return t("updateErrorBundleNotFound"_key);
    case Kind::bundleIdentifierMismatch:
        return t("updateErrorIdentifierMismatch"_key);
    case Kind::notNewerVersion:
        return t("updateErrorNotNewer"_key);
    case Kind::destinationNotWritable:
        return t("updateErrorNotWritable"_key);
    case Kind::managedInstall:
        return t("updateErrorManagedInstall"_key);
    // These two have no sentence of their own: the detail is the whole message, so whoever creates
    // such an error must pass a readable one.
    case Kind::transportFailed:
    case Kind::fileSystemFailed:
        return m_detail;
    }
    // Reached only when `m_kind` holds a value outside the enumeration.
    return m_detail;
}

} // namespace zelvix
