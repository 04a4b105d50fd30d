#pragma once

#include "SigningFactsSource.h"

namespace zelvix::platform {

/// Signing facts from Mach-O embedded signatures (see `MachOSignatureReader`). A bundle
/// folder stands for the executable its Info.plist names under "Contents/MacOS/"; a folder
/// naming none, a missing path and anything but a regular file cannot be examined. Every
/// other file is examined (an ELF program or a script reads as unsigned). Files are opened
/// through `RegularFile` and stamped before they are read. Stateless; any thread.
class MachOSigningFactsSource final : public SigningFactsSource
{
public:
    SigningFacts read(const QString& path) const override;
};

} // namespace zelvix::platform
