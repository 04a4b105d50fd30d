#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the language pruner and the extensions screens to a screenshot run, in every language
/// of the run, each over a sample tree of sparse files made for the run (its own Trash
/// included): the pruner's list ("languages-list"), its question ("languages-confirm") and the
/// list after a prune ("languages-pruned"); the extensions' audio plug-ins
/// ("extensions-list"), Quick Look generators ("extensions-quicklook"), the question
/// ("extensions-confirm") and the list after a move ("extensions-trashed"). Nothing of the
/// machine's is changed. Main thread.
class LanguagesAndExtensionsScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
