#pragma once

#include "tools/ToolSection.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One place of the tools tab's list: the section it loads and its fixed identifier (the
/// place's object name and what the search filter reads).
struct ToolSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(toolSection)
    Q_PROPERTY(zelvix::ToolSections::Tool tool MEMBER tool CONSTANT)
    Q_PROPERTY(QString identifier MEMBER identifier CONSTANT)

public:
    ToolSections::Tool tool = ToolSections::Tool::Spotlight;
    QString identifier;

    friend bool operator==(const ToolSectionItem&, const ToolSectionItem&) = default;
};

} // namespace zelvix
