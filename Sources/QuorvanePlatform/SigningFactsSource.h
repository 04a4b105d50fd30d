#pragma once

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

    /// The source of this platform, shared by the whole process.
    static const SigningFactsSource& system();
};

} // namespace zelvix::platform
