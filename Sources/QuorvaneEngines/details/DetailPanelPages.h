#pragma once

#include "details/DetailPanelKind.h"
#include "texts/LocalizedKey.h"

#include <QString>
#include <QUrl>

namespace zelvix {

/// What the detail flyout shows for one kind: the QML page it builds (afresh for every
/// showing) and the title and symbol of its header.
struct DetailPanelPage
{
    QUrl source;
    LocalizedKey title;
    QString icon;
};

/// The one place that maps each kind to its page. A page is a QML item with the properties
/// `viewModel` (the dashboard state, may be null) and `kind` (the raw value); it lays itself out
/// at the width it is given and grows downwards.
namespace DetailPanelPages {

DetailPanelPage page(DetailPanelKind kind);

} // namespace DetailPanelPages

} // namespace zelvix
