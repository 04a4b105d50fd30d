/*
 * Builds the set of functions that give the audit report its words in the interface language. A
 * fixed text goes through `keyOf` to a table key and then to `t`, while kinds go to GuardKindNames
 * and stored sentences to GuardKitTexts. The lambdas capture nothing, so words are looked up when
 * the report asks for them.
 */
#include "guard/GuardAuditReportWording.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "texts/LocalizedKey.h"
#include "texts/Text.h"

namespace zelvix::GuardAuditReportWording {
// The key's name is put together from the text's suffix, so no literal names it; the wording
// test looks every one up in the key list.
LocalizedKey keyOf(GuardAuditText text)
{
    switch (text) {
// Each row of the list becomes one case, and the suffix is joined to the prefix at compile time: a
// suffix of Title gives "auditReportTitle". The `polish` column is not used here.
#define ZELVIX_GUARD_AUDIT_TEXT_KEY(name, keySuffix, polish)                                          \
    case GuardAuditText::name:                                                                       \
        return LocalizedKey::named("auditReport" #keySuffix);
        ZELVIX_GUARD_AUDIT_TEXTS(ZELVIX_GUARD_AUDIT_TEXT_KEY)
#undef ZELVIX_GUARD_AUDIT_TEXT_KEY
    }
    return "auditReportTitle"_key;
}

GuardAuditWording interfaceLanguage()
{
    GuardAuditWording wording;
    wording.text = [](GuardAuditText text) { return t(keyOf(text)); };
    // `worded` and `of` are overloaded, so the bare names would be ambiguous; each lambda's
    // parameter type picks the overload.
    wording.sentence = [](const GuardSentence& stored) { return GuardKitTexts::worded(stored); };
    wording.severity = [](ThreatSeverity severity) { return GuardKindNames::of(severity); };
    wording.permission = [](TCCPermissionCategory category) { return GuardKindNames::of(category); };
    wording.signature = [](CodeSignStatus status) { return GuardKindNames::of(status); };
    wording.category = [](FindingCategory category) { return GuardKindNames::of(category); };
    wording.libraryThreat = [](DylibThreatCategory category) { return GuardKindNames::of(category); };
    wording.device = [](HardwareDeviceType device) { return GuardKindNames::of(device); };
    wording.hardeningCategory = [](HardeningCategory category) { return GuardKindNames::of(category); };
    wording.baselineSummary = GuardKitTexts::baselineSummary;
    return wording;
}

} // namespace zelvix::GuardAuditReportWording
