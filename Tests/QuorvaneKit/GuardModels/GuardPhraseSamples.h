#pragma once

#include "DylibThreatCategory.h"
#include "GuardPhrase.h"
#include "SystemExtensionsReport.h"

#include <QStringList>

namespace zelvix::test {

/// Values as unlike any pattern's words as names in the wild are.
inline QStringList phraseSampleValues(GuardPhraseKind kind)
{
    QStringList values;
    const int places = int(GuardPhrases::pattern(kind).count(QStringLiteral("%@")));
    for (int i = 0; i < places; ++i)
        values << QStringLiteral("wartość-%1 «x»").arg(i + 1);
    if (kind == GuardPhraseKind::titleLibraryThreat)
        values[0] = DylibThreatCategories::rawValue(DylibThreatCategory::reexportProxy);
    if (kind == GuardPhraseKind::titleSystemExtensionThreat)
        values[0] = SystemExtensionKinds::rawValue(SystemExtensionKind::networkExtension);
    // An engine names a threat in one word.
    if (kind == GuardPhraseKind::titleDetectionInFile)
        values[0] = QStringLiteral("OSX.Wartość.«x»");
    // ... and the startup entry it was found in by one of the kit's names.
    if (kind == GuardPhraseKind::titleDetectionInEntry) {
        values[0] = QStringLiteral("OSX.Wartość.«x»");
        values[1] = GuardPhrases::text(GuardPhraseKind::nameXdgAutostart, {QStringLiteral("wartość (x)")});
    }
    // ... and a download's title by its first reason.
    if (kind == GuardPhraseKind::titleQuarantineReason)
        values[1] = GuardPhrases::text(GuardPhraseKind::reasonDownloadUnsigned);
    return values;
}

} // namespace zelvix::test
