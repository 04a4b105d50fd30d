#pragma once

#include "ByteSource.h"
#include "SigningFacts.h"

#include <QByteArray>

#include <optional>

namespace zelvix::platform {

/// Reads and checks the code signature embedded in a Mach-O file, thin or fat:
/// `LC_CODE_SIGNATURE` → SuperBlob → CodeDirectory (the SHA-256 one when there are
/// several), entitlements, CMS signature. OS-neutral; any thread.
namespace MachOSignatureReader {

/// Limits that keep a lying header from costing more than a real file would.
constexpr std::int64_t kMaxLoadCommandBytes = 16 << 20;
constexpr std::int64_t kMaxSignatureBytes = 64 << 20;
constexpr int kMaxFatSlices = 64;

/// The facts of the file in `source`. Validity is `kValid` when the code pages, the sealed
/// special slots (requirements, entitlements, and Info.plist when `infoPlist` is given;
/// never the resource seal) and any CMS signature match; `kSignatureInvalid` when something
/// does not match or cannot be read; `kUnsigned` when it is no Mach-O file or carries no
/// signature. A fat file gives the facts of its first slice and the first failure of any
/// slice. `codeCreated` and `informationRead` are set; `examined` is left empty.
/// Throws `FileSystemError` when the source cannot be read.
SigningFacts read(const ByteSource& source, const std::optional<QByteArray>& infoPlist = std::nullopt);

} // namespace MachOSignatureReader

} // namespace zelvix::platform
