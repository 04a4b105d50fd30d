#include "DesktopClutterPresenter.h"

#include "ByteCountFormatter.h"

#include <algorithm>
#include <numeric>

namespace zelvix::DesktopClutterPresenter {

std::vector<int> filteredIndices(const std::vector<ClutterFileItem>& items, std::optional<ClutterKind> kind)
{
    std::vector<int> indices;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!kind || items[i].kind == *kind)
            indices.push_back(int(i));
    }
    return indices;
}

int selectedItemsCount(const std::vector<ClutterFileItem>& items)
{
    return int(std::count_if(items.begin(), items.end(),
                             [](const ClutterFileItem& item) { return item.isSelected; }));
}

std::int64_t selectedBytes(const std::vector<ClutterFileItem>& items)
{
    return std::accumulate(items.begin(), items.end(), std::int64_t(0),
                           [](std::int64_t sum, const ClutterFileItem& item) {
                               return item.isSelected ? sum + item.sizeBytes : sum;
                           });
}

bool allSelected(const std::vector<ClutterFileItem>& items)
{
    return std::all_of(items.begin(), items.end(),
                       [](const ClutterFileItem& item) { return item.isSelected; });
}

std::vector<ClutterFileItem> selectedItems(const std::vector<ClutterFileItem>& items)
{
    std::vector<ClutterFileItem> selected;
    std::copy_if(items.begin(), items.end(), std::back_inserter(selected),
                 [](const ClutterFileItem& item) { return item.isSelected; });
    return selected;
}

QVariantList filterPillRows(const std::vector<ClutterFileItem>& items, std::optional<ClutterKind> kind)
{
    const auto pill = [kind](const QString& title, std::optional<ClutterKind> pillKind) {
        return QVariantMap{
            {QStringLiteral("title"), title},
            {QStringLiteral("kind"), pillKind ? ClutterKinds::rawValue(*pillKind) : QString()},
            {QStringLiteral("selected"), pillKind == kind},
        };
    };
    return {
        QVariantList{pill(QStringLiteral("Wszystkie (%1)").arg(items.size()), std::nullopt),
                     pill(QStringLiteral("Instalatory"), ClutterKind::installer),
                     pill(QStringLiteral("Archiwa"), ClutterKind::archive)},
        QVariantList{pill(QStringLiteral("Zrzuty ekranu"), ClutterKind::screenshot),
                     pill(QStringLiteral("Dokumenty"), ClutterKind::oldDocument)},
    };
}

QString kindSymbol(ClutterKind kind)
{
    switch (kind) {
    case ClutterKind::screenshot:
        return QStringLiteral("camera.viewfinder");
    case ClutterKind::installer:
        return QStringLiteral("shippingbox.fill");
    case ClutterKind::archive:
        return QStringLiteral("doc.zipper");
    case ClutterKind::oldDocument:
        return QStringLiteral("doc.text.fill");
    }
    return {};
}

QString ageText(int ageDays)
{
    return QStringLiteral("%1 dni temu").arg(ageDays);
}

QString bytesText(std::int64_t bytes)
{
    return platform::formatByteCount(bytes, platform::ByteCountStyle::file);
}

QVariantMap row(const ClutterFileItem& item, int index)
{
    return {
        {QStringLiteral("index"), index},
        {QStringLiteral("id"), item.id},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("locationName"), item.locationName},
        {QStringLiteral("ageText"), ageText(item.ageDays)},
        {QStringLiteral("sizeText"), bytesText(item.sizeBytes)},
        {QStringLiteral("symbol"), kindSymbol(item.kind)},
        {QStringLiteral("isSelected"), item.isSelected},
    };
}

QString selectionSummary(const std::vector<ClutterFileItem>& items)
{
    return QStringLiteral("Zaznaczono: %1 (%2)")
        .arg(selectedItemsCount(items))
        .arg(bytesText(selectedBytes(items)));
}

QString selectAllTitle(bool allSelected)
{
    return allSelected ? QStringLiteral("Odznacz wszystkie") : QStringLiteral("Zaznacz wszystkie");
}

QString trashButtonTitle(std::int64_t selectedBytes)
{
    return QStringLiteral("Przenieś do Kosza (%1)").arg(bytesText(selectedBytes));
}

QString trashConfirmationMessage(int selectedCount, std::int64_t selectedBytes)
{
    return QStringLiteral(
               "Wykryto %1 zaznaczonych starych instalatorów, archiwów i zrzutów ekranu (%2). Zostaną one "
               "bezpiecznie przeniesione do Kosza systemowego.")
        .arg(selectedCount)
        .arg(bytesText(selectedBytes));
}

QString trashedMessage(int count, std::int64_t freedBytes)
{
    return QStringLiteral("Przeniesiono %1 plików (%2) do Kosza").arg(count).arg(bytesText(freedBytes));
}

QString archivedMessage(int count)
{
    return QStringLiteral("Zarchiwizowano %1 plików do katalogu Archiwum Biurka").arg(count);
}

QString removedMessage(const QString& name)
{
    return QStringLiteral("Usunięto: ") + name;
}

} // namespace zelvix::DesktopClutterPresenter
