#pragma once

#include "file-tools/SimilarPhotoGroup.h"
#include "SimilarPhotoGroupItem.h"
#include "file-tools/SimilarPhotosFinder.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

/// What the similar-photos screen shows, as pure functions of its groups; its texts are
/// fixed Polish ones.
namespace zelvix::SimilarPhotosPresenter {

/// The size of every shot selected for the Trash, over all groups.
std::int64_t totalWastedBytes(const std::vector<SimilarPhotoGroup>& groups);
/// The shots that would move: selected and not a best shot.
int selectedTrashCount(const std::vector<SimilarPhotoGroup>& groups);
/// Clears every non-best shot of the group when all are selected, else selects them all.
void toggleGroupSelection(SimilarPhotoGroup& group);

/// "Usuń kopie (1,2 MB)".
QString trashButtonText(std::int64_t wastedBytes);
/// "Znaleziono 2 serii (1,2 MB do odzyskania)".
QString summaryText(std::size_t groupCount, std::int64_t wastedBytes);
/// The confirmation: the count and size, then a line saying the best shots stay.
QString confirmationMessage(int count, std::int64_t wastedBytes);
/// "Przeniesiono do Kosza 3 ujęć (odzyskano 1,2 MB)."
QString statusMessage(const SimilarPhotosFinder::Removal& removal);
/// The cards of `groups`: a shot's picture URL only when its id is in `pictures` (the others
/// show the placeholder), the shots selected for the Trash by id.
std::vector<SimilarPhotoGroupItem> groupItems(const std::vector<SimilarPhotoGroup>& groups,
                                              const QSet<QString>& pictures);

} // namespace zelvix::SimilarPhotosPresenter
