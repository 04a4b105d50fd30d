#pragma once

#include "tools/ToolSection.h"
#include "tools/ToolsCategory.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zelvix {

/// What the tools tab lists: eleven tools, each a complete section, filtered by the search
/// text and the chosen category chip. The search filter reads only the identifier and the
/// query, so it can be tested without any screen.
class ToolsTab
{
public:
    /// One place of the list: its fixed identifier, its chip and the words searched.
    struct Tool
    {
        QString identifier;
        ToolSections::Tool section;
        ToolsCategory category;
        /// Lower-case Polish and English words.
        QString keywords;
    };

    /// The eleven tools in the order of the list.
    static const std::vector<Tool>& tools();

    /// The search filter: true for an empty (or blank) query, for an identifier not in the
    /// table, and when the tool's keywords contain the lower-cased, untrimmed query.
    static bool shouldShowTool(const QString& identifier, const QString& toolsSearchQuery);
    /// Whether the tool's section is in the list: it passes the search, and the category is
    /// `all` or its own.
    static bool isPresent(const QString& identifier, const QString& toolsSearchQuery,
                          ToolsCategory selectedToolsCategory);
    /// The identifiers of the present sections, in the list's order.
    static QStringList presentTools(const QString& toolsSearchQuery, ToolsCategory selectedToolsCategory);
};

} // namespace zelvix
