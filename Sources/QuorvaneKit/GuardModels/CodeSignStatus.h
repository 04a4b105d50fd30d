#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The verdict on an executable's code signature, as decided by the code-signature validator.
/// `unsigned_` stands for the case whose raw value is "unsigned" (a C++ keyword).
enum class CodeSignStatus : unsigned char {
    appleSystem,
    appStore,
    developerIDNotarized,
    developerIDUnnotarized,
    adHoc,
    selfSigned,
    invalidSignature,
    unsigned_,
};

namespace CodeSignStatuses {
/// Every case in declaration order.
inline constexpr std::array<CodeSignStatus, 8> allCases = {
    CodeSignStatus::appleSystem,
    CodeSignStatus::appStore,
    CodeSignStatus::developerIDNotarized,
    CodeSignStatus::developerIDUnnotarized,
    CodeSignStatus::adHoc,
    CodeSignStatus::selfSigned,
    CodeSignStatus::invalidSignature,
    CodeSignStatus::unsigned_,
};

/// The coded form, equal to the case name; stored in the baseline, so it never changes.
QString rawValue(CodeSignStatus status);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<CodeSignStatus> fromRawValue(const QString& raw);
/// The fixed Polish label ("Apple System (Zaufany)") in the engine's own texts and report; never
/// read back. The screens name a status from the text tables.
QString displayName(CodeSignStatus status);
/// True for `appleSystem`, `appStore` and `developerIDNotarized`; false for the other five.
bool isTrusted(CodeSignStatus status);
} // namespace CodeSignStatuses

} // namespace zelvix
