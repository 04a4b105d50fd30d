#pragma once

#include <QString>

#include <functional>

namespace zelvix {

/// Renders the settings, welcome and onboarding screens on their own, in English and in
/// Polish, and saves each as a PNG in a folder (the settings screen whole and one image per
/// panel), for a person to look at. Used by scripts/screenshot only. Main thread; returns
/// at once and calls `done` when every image is saved. The interface language is put back.
class SettingsScreenshots
{
public:
    static void save(const QString& directory, std::function<void()> done);
};

} // namespace zelvix
