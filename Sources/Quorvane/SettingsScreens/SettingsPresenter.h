#pragma once

#include "texts/AppLanguage.h"
#include "LanguageEntry.h"

#include <QList>
#include <QString>

namespace zelvix {

/// The value rules of the settings screen's controls. Pure functions; any thread.
class SettingsPresenter
{
public:
    /// A threshold label: `text` with its one "%d" filled with `value` truncated toward zero
    /// ("Threshold: %d%% free memory" and 12.7 give "Threshold: 12% free memory"); a stored
    /// value outside the slider's range is shown as it is.
    static QString thresholdLabel(const QString& text, double value);
    /// The value a slider stores for the position `value`: inside `from`…`to` and a whole
    /// number of `step`s above `from`, the nearest one.
    static double steppedValue(double value, double from, double to, double step);
    /// The language picker's entries in declaration order: {"code", "name"} maps, each
    /// name in its own language.
    static QList<LanguageEntry> languageEntries();
    /// The position of `language` among them.
    static int languageIndex(AppLanguage language);
};

} // namespace zelvix
