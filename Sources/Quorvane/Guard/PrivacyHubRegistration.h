#pragma once

namespace zelvix {

/// Registers the Guard privacy hub's navigation state (`GuardPrivacyNetworkState`, one per
/// hub) and its presenters (singleton `PrivacyHubPresenters`) in the "Zelvix" module.
void registerPrivacyHubTypes();

} // namespace zelvix
