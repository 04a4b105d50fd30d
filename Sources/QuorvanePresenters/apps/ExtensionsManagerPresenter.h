#pragma once

#include "apps/ExtensionItem.h"

#include <QString>

#include <vector>

namespace zelvix::ExtensionsManagerPresenter {

/// The category's fixed label ("Audio", "Usługi", ...) and symbol.
QString label(ExtensionCategory category);
QString symbol(ExtensionCategory category);

/// A category pill: "Audio (3)", counting every item of the category.
QString pillTitle(ExtensionCategory category, const std::vector<ExtensionItem>& items);

/// What the content area shows.
enum class Content { scanning, list, empty };
Content content(bool isScanning, const std::vector<ExtensionItem>& shown);

/// The items of one category, in the manager's order.
std::vector<ExtensionItem> itemsOf(const std::vector<ExtensionItem>& items, ExtensionCategory category);

/// The move confirmation's question about a plug-in called `name`.
QString confirmationMessage(const QString& name);

} // namespace zelvix::ExtensionsManagerPresenter
