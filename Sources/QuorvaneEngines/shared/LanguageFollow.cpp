/*
 * Re-emits a model's change signals after a language switch, found through its meta-object, once
 * the model's own rebuild has run.
 */
#include "shared/LanguageFollow.h"

#include "preferences/Settings.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <set>

namespace zelvix {

void announceEveryProperty(QObject* model)
{
    const QMetaObject* meta = model->metaObject();
    std::set<int> announced;
    // Starting past QObject's own properties leaves out objectName.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal())
            continue;
        // Properties may share one signal; remembering its method index makes three properties on
        // one signal emit it once.
        const QMetaMethod signal = property.notifySignal();
        // A signal that carries the new value cannot be sent without one; the screens' own
        // properties announce without arguments.
        if (signal.parameterCount() != 0 || !announced.insert(signal.methodIndex()).second)
            continue;
        signal.invoke(model, Qt::DirectConnection);
    }
}

void followLanguage(QObject* model, std::function<void()> rebuild)
{
    // With the model as context, the connection ends when the model is destroyed.
    QObject::connect(&Settings::shared(), &Settings::languageChanged, model,
                     [model, rebuild = std::move(rebuild)] {
                         if (rebuild)
                             rebuild();
                         // Comes after the rebuild, since directly called handlers would otherwise
                         // read the old rows.
                         announceEveryProperty(model);
                     });
}

} // namespace zelvix
