#pragma once

#include "HelperHost.h"
#include "OperationOutcome.h"

namespace zelvix {

/// Moves a system startup entry (a launchd property list, a system unit, an autostart entry)
/// into the daemon's quarantine vault and back.
///
/// A path that would not reach the file system byte for byte (a NUL in it, say) is refused
/// first, with the refusal text of its place. Every path is then brought to its standard
/// form and checked as text, in the order and with the texts the daemon has always
/// answered. On top of that the moves are confined: a source or target must sit directly in
/// one of `SystemPersistenceFolder::all`, a vault item directly in the daemon's own
/// root-only vault (or one folder below it); no symbolic link is followed anywhere on the
/// way; the file is checked and changed through one open descriptor; and a move replaces its
/// destination in one atomic rename, so a failed move never loses the file that was there.
/// Between two file systems the file is copied beside its destination, compared, renamed
/// over it and only then removed at its source. The service manager of the folder lets the
/// entry go before it leaves and reloads after (`SystemPersistenceFolder`).
class PersistenceVault
{
public:
    explicit PersistenceVault(const HelperHost& host);

    OperationOutcome quarantine(const QString& sourcePath, const QString& destinationVaultPath) const;
    OperationOutcome restore(const QString& vaultPath, const QString& targetPath) const;

private:
    const HelperHost& m_host;
};

} // namespace zelvix
