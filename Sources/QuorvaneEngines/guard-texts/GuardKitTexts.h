#pragma once

#include "BaselineDiffReport.h"
#include "GuardSentence.h"

#include <QString>
#include <QStringList>

namespace zelvix {

/// The sentences the security kit writes into its records (finding titles, live alerts,
/// privacy-watch events, privacy-grant resets; see `GuardPhrases`), as the screens show them:
/// worded from the text tables in the interface language. The findings export keeps the kit's
/// Polish text; the audit report is worded as the screens are.
namespace GuardKitTexts {

/// A record's sentence in the interface language, from its kind (the kit's kinds among its values
/// named as the screens name them, its nested sentences worded too); plain text unchanged.
QString worded(const GuardSentence& sentence);
/// Each of `sentences` as `worded` gives it.
QStringList worded(const QList<GuardSentence>& sentences);

/// The baseline comparison in one line: "+2 added, ~1 modified, -3 removed", only the
/// counts that are not zero, or the no-change sentence.
QString baselineSummary(const BaselineDiffReport& report);

} // namespace GuardKitTexts

} // namespace zelvix
