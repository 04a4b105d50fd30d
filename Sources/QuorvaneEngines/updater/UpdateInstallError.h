#pragma once

#include <QString>

#include <exception>

namespace zelvix {

/// Why an update could not be prepared or installed; `description()` is what the user reads.
class UpdateInstallError : public std::exception
{
public:
    enum class Kind {
        extractionFailed,
        /// Declared for the record: this host signs nothing ad hoc.
        codesignFailed,
        replaceFailed,
        insecureURL,
        hashMismatch,
        signatureMissing,
        signatureMismatch,
        bundleNotFound,
        bundleIdentifierMismatch,
        notNewerVersion,
        destinationNotWritable,
        /// The running bundle belongs to another user (a package or an administrator's install
        /// into a system prefix): the package manager updates it, not the application.
        managedInstall,
        /// The download failed in transport; the detail is the transport's own text.
        transportFailed,
        /// A file-system step (private folder, archive file) failed; the detail says which.
        fileSystemFailed,
    };

    explicit UpdateInstallError(Kind kind, QString detail = {}) : m_kind(kind), m_detail(std::move(detail)) {}

    Kind kind() const { return m_kind; }
    const QString& detail() const { return m_detail; }
    QString description() const;
    const char* what() const noexcept override { return "update install error"; }

    bool operator==(const UpdateInstallError& other) const
    {
        return m_kind == other.m_kind && m_detail == other.m_detail;
    }

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace zelvix
