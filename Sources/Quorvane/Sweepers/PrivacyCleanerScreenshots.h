#pragma once

#include "AppLanguage.h"

#include <QString>

#include <functional>
#include <vector>

namespace zelvix {

/// Saves the privacy cleaner for a person to look at, in each language: scanning
/// ("privacy-scanning-<lang>.png"), a list of traces as a browsing machine has them
/// ("privacy-list-…"), the confirmation before a clean ("privacy-confirmation-…") and a clean
/// machine ("privacy-empty-…"). The lists are samples; nothing is read or removed. Used by
/// scripts/screenshot only. Main thread; returns at once and calls `done` when every image is
/// saved.
class PrivacyCleanerScreenshots
{
public:
    static void save(const QString& directory, const std::vector<AppLanguage>& languages, std::function<void()> done);
};

} // namespace zelvix
