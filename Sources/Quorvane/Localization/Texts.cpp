#include "Texts.h"

#include "texts/Localization.h"
#include "preferences/Settings.h"
#include "texts/TextFormatter.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace zelvix {

Texts* Texts::create(QQmlEngine*, QJSEngine*)
{
    static Texts* const texts = new Texts(Settings::shared(), QCoreApplication::instance());
    QQmlEngine::setObjectOwnership(texts, QQmlEngine::CppOwnership);
    return texts;
}

Texts::Texts(Settings& settings, QObject* parent)
    : QObject(parent), m_settings(settings), m_text(new TextTable(this))
{
    fillText();
    connect(&m_settings, &Settings::languageChanged, this, [this] {
        // The texts first, so that whatever the language change redraws reads the new ones.
        fillText();
        emit languageChanged();
    });
}

void Texts::fillText()
{
    const AppLanguage language = m_settings.language();
    std::vector<QString> texts;
    texts.reserve(std::size_t(LocalizedKeys::count));
    for (int i = 0; i < LocalizedKeys::count; ++i)
        texts.push_back(Localization::text(LocalizedKeys::at(i), language));
    m_text->fill(std::move(texts));
}

QString Texts::language() const
{
    return m_settings.languageCode();
}

QString Texts::format(const QString& text, const QVariantList& arguments) const
{
    if (arguments.isEmpty())
        return text;
    std::vector<TextArgument> converted;
    converted.reserve(size_t(arguments.size()));
    for (const QVariant& a : arguments) {
        switch (a.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            converted.emplace_back(std::int64_t(a.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            converted.emplace_back(a.toDouble());
            break;
        default:
            converted.emplace_back(a.toString());
        }
    }
    return TextFormatter::format(text, converted);
}

} // namespace zelvix
