#pragma once

#include "HelperProtocol.h"

#include <QString>

#include <optional>

namespace zelvix {

/// The action the system's authorisation policy knows for each request that changes the
/// system. The policy file installed with the daemon declares every one of them, each
/// also as the action of one run of the installed daemon under pkexec with the action's id
/// as its only argument (the one-shot mode), so both roads ask polkit the same question.
namespace HelperActions {
inline const QString purgeMemory = QStringLiteral("com.zelvix.helper.purge-memory");
inline const QString flushDNS = QStringLiteral("com.zelvix.helper.flush-dns");
inline const QString reindexVolume = QStringLiteral("com.zelvix.helper.reindex-volume");
inline const QString vaultMove = QStringLiteral("com.zelvix.helper.vault-move");
inline const QString vaultRestore = QStringLiteral("com.zelvix.helper.vault-restore");
inline const QString removeItem = QStringLiteral("com.zelvix.helper.remove-item");
inline const QString blockHosts = QStringLiteral("com.zelvix.helper.block-hosts");

/// The action to authorise before `method` is carried out; empty for the version query,
/// which changes nothing and is answered to any admitted caller.
std::optional<QString> forMethod(HelperProtocol::Method method);
} // namespace HelperActions

} // namespace zelvix
