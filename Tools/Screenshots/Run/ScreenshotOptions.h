#pragma once

#include "texts/AppLanguage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// How widely a capture is taken. Screens are taken in every language asked for; heavy
/// states (a banner over a stopped process, the palette on a search, a sample record) only
/// in English and Polish, unless the run was asked for every state in every language.
enum class ScreenshotCoverage { everyLanguage, heavyState };

/// What `QuorvaneScreenshots --screenshots DIR [--languages LIST] [--all-states]` asks for.
struct ScreenshotOptions
{
    /// Folder the PNGs go to.
    QString directory;
    /// The languages asked for, in `AppLanguages::allCases` order; English and Polish unless
    /// `--languages` named others.
    QList<AppLanguage> languages = {AppLanguage::english, AppLanguage::polish};
    /// `--all-states`: heavy states too in every language asked for.
    bool allStates = false;
    /// `--live`: the screens as the application shows them on this machine, over a home the run
    /// makes and scans for real, instead of the sample states.
    bool live = false;
    /// `--layout-check`: the run ends with status 1 when the layout check found a fault.
    bool failOnLayoutFaults = false;

    /// The languages a capture of this coverage is taken in, in `languages` order.
    QList<AppLanguage> languagesFor(ScreenshotCoverage coverage) const;

    bool operator==(const ScreenshotOptions&) const = default;
};

/// The outcome of reading the program's arguments: no options when `--screenshots` is absent
/// (or the arguments are wrong); `error` says what is wrong, for the command line.
struct ScreenshotArguments
{
    std::optional<ScreenshotOptions> options;
    QString error;

    /// `--languages` takes "all" or codes separated by commas ("en,pl,ru"); unknown codes, an
    /// empty list and a missing value are errors.
    static ScreenshotArguments parse(const QStringList& arguments);
};

} // namespace zelvix
