#pragma once

#include "NativePath.h"
#include "SigningFacts.h"

#include <QString>

namespace zelvix::platform {

/// Where signing facts come from. The system source reads Mach-O embedded signatures
/// (`MachOSigningFactsSource`); tests use `FakeSigningFactsSource`. Implementations are
/// thread-safe and never throw: whatever cannot be examined reads as not created.
class SigningFactsSource
{
public:
    virtual ~SigningFactsSource() = default;

    /// The facts of the file or bundle at `path` (a host path, links followed).
    virtual SigningFacts read(const QString& path) const = 0;
    /// The same for a host path as the file system stores it. A path that is not text is
    /// handed to `read` through a descriptor opened on its bytes, so the facts are that file's
    /// and never a U+FFFD sibling's; its `examined` list is then empty (it names the
    /// descriptor), so the facts must not be kept to be checked for changes later.
    SigningFacts readNative(const NativePath& path) const;

    /// The source of this platform, shared by the whole process.
    static const SigningFactsSource& system();
};

} // namespace zelvix::platform
