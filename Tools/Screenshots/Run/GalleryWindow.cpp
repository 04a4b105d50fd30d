#include "GalleryWindow.h"

#include "QmlRegistration.h"

#include <QQuickItem>
#include <QQuickView>

namespace zelvix::GalleryWindow {

QQuickView* show()
{
    registerQmlTypes();
    auto* gallery = new QQuickView;
    gallery->setTitle(QStringLiteral("Zelvix gallery"));
    gallery->setResizeMode(QQuickView::SizeRootObjectToView);
    gallery->setSource(QUrl(QStringLiteral("qrc:/zelvix/designsystem/Gallery.qml")));
    if (QQuickItem* root = gallery->rootObject())
        gallery->resize(int(root->implicitWidth()), int(root->implicitHeight()));
    gallery->show();
    return gallery;
}

} // namespace zelvix::GalleryWindow
