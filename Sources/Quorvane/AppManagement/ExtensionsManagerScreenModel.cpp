#include "ExtensionsManagerScreenModel.h"

#include "texts/ByteSizes.h"
#include "shared/EnumCases.h"
#include "apps/ExtensionsManager.h"
#include "apps/ExtensionsManagerPresenter.h"
#include "FileRevealer.h"
#include "shared/LanguageFollow.h"

namespace zelvix {

namespace P = ExtensionsManagerPresenter;

ExtensionsManagerScreenModel::ExtensionsManagerScreenModel(QObject* parent)
    : ExtensionsManagerScreenModel(ExtensionsManager::shared(), platform::FileRevealer::system(), parent)
{
}

ExtensionsManagerScreenModel::ExtensionsManagerScreenModel(ExtensionsManager& manager,
                                                           platform::FileRevealer& revealer, QObject* parent)
    : QObject(parent), m_manager(&manager), m_revealer(&revealer)
{
    connect(&manager, &ExtensionsManager::changed, this, &ExtensionsManagerScreenModel::managerChanged);
    refreshRows();
    followLanguage(this, [this] { refreshRows(); });
}

void ExtensionsManagerScreenModel::managerChanged()
{
    refreshRows();
    emit pillsChanged();
    emit contentChanged();
    emit managerStateChanged();
}

void ExtensionsManagerScreenModel::setSelectedCategory(ExtensionCategory category)
{
    if (!takeCase(m_selectedCategory, category, ExtensionCategories::allCases))
        return;
    refreshRows();
    emit selectedCategoryChanged();
    emit pillsChanged();
    emit contentChanged();
}

std::vector<ExtensionCategoryEntry> ExtensionsManagerScreenModel::pills() const
{
    std::vector<ExtensionCategoryEntry> pills;
    for (ExtensionCategory category : ExtensionCategories::allCases) {
        pills.push_back({{ExtensionCategories::rawValue(category), P::pillTitle(category, m_manager->items()),
                          P::symbol(category), category == m_selectedCategory},
                         category});
    }
    return pills;
}

QList<ExtensionCategoryEntry> ExtensionsManagerScreenModel::pillList() const
{
    const std::vector<ExtensionCategoryEntry> all = pills();
    return {all.begin(), all.end()};
}

ExtensionsManagerScreenModel::Content ExtensionsManagerScreenModel::content() const
{
    switch (P::content(m_manager->isScanning(), P::itemsOf(m_manager->items(), m_selectedCategory))) {
    case P::Content::scanning:
        return Content::Scanning;
    case P::Content::list:
        return Content::List;
    case P::Content::empty:
        break;
    }
    return Content::Empty;
}

void ExtensionsManagerScreenModel::refreshRows()
{
    std::vector<ExtensionRowItem> rows;
    for (const ExtensionItem& item : P::itemsOf(m_manager->items(), m_selectedCategory))
        rows.push_back({item.id, item.name, item.path, ByteSizes::text(item.sizeBytes), P::symbol(item.category)});
    m_rows.setRows(rows);
}

bool ExtensionsManagerScreenModel::showsRefresh() const
{
    return !m_manager->isScanning() && !m_manager->isRemoving();
}

QString ExtensionsManagerScreenModel::actionMessage() const
{
    return m_manager->actionMessage().value_or(QString());
}

bool ExtensionsManagerScreenModel::actionIsError() const
{
    return m_manager->actionFailed();
}

QString ExtensionsManagerScreenModel::confirmationMessage() const
{
    return P::confirmationMessage(m_itemToTrash ? m_itemToTrash->name : QString());
}

void ExtensionsManagerScreenModel::appear()
{
    if (m_manager->items().empty())
        m_manager->scan();
}

void ExtensionsManagerScreenModel::refresh()
{
    m_manager->scan();
}

std::optional<ExtensionItem> ExtensionsManagerScreenModel::itemWithId(const QString& id) const
{
    for (const ExtensionItem& item : m_manager->items()) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

void ExtensionsManagerScreenModel::reveal(const QString& id)
{
    if (const auto item = itemWithId(id))
        m_revealer->reveal(item->path);
}

void ExtensionsManagerScreenModel::askToTrash(const QString& id)
{
    const auto item = itemWithId(id);
    if (!item)
        return;
    m_itemToTrash = item;
    m_showConfirmTrash = true;
    emit confirmationChanged();
}

void ExtensionsManagerScreenModel::confirmTrash()
{
    if (!m_showConfirmTrash)
        return;
    m_showConfirmTrash = false;
    emit confirmationChanged();
    if (m_itemToTrash)
        m_manager->trashItem(*m_itemToTrash);
}

void ExtensionsManagerScreenModel::cancelTrash()
{
    if (!m_showConfirmTrash)
        return;
    m_showConfirmTrash = false;
    emit confirmationChanged();
}

} // namespace zelvix
