#pragma once

namespace zelvix {

/// Registers the cleanup types with QML (module "Zelvix" 1.0): the uncreatable
/// `DiskScanModel` and `DiskHogInspector`, whose shared instances the application hands to
/// its screens; the hub's view state `DiskScanViewState`, its enumerations `CleanupHub` and
/// the `CleanupPresenter` singleton. Safe to call more than once.
void registerCleanupTypes();

} // namespace zelvix
