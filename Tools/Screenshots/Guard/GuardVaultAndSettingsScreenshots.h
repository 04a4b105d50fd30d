#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the Guard vault and settings screens to a screenshot run, in every language of the
/// run, at the Guard tab's width: the empty vault (`guard-vault-empty`), three sample items
/// (`guard-vault`), one of them opened (`guard-vault-expanded`) and the whole settings scroll
/// (`guard-settings`). Both run over the real controller and engine, with the vault, the
/// preferences and the sample files in a temporary folder, so nothing of the user's is read
/// or changed; the hardening audit is this machine's.
class GuardVaultAndSettingsScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
