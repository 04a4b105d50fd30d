# Writes TextTable.h: one read-only QString property per key of KEYS_FILE, in file order, so
# that QML reads a text as a typed property (and the QML tools know every key).
include("${CMAKE_CURRENT_LIST_DIR}/../../QuorvaneEngines/texts/LocalizationKeys.cmake")
zelvix_read_localization_keys("${KEYS_FILE}" keys)
set(properties "")
set(getters "")
set(index 0)
foreach(key IN LISTS keys)
  string(APPEND properties "    Q_PROPERTY(QString ${key} READ ${key} NOTIFY changed FINAL)\n")
  string(APPEND getters "    QString ${key}() const { return m_texts[${index}]; }\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Generated from Resources/Localization/keys.txt by GenerateTextTable.cmake; do not edit.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// Every interface text in the current language as a typed property of its key's name
/// (`Texts.text.quitApp` in QML). Filled once per language; each read returns a stored string.
/// QML cannot write to it, nor make one: it reaches QML only as `Texts.text`. Main thread.
class TextTable : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
${properties}
public:
    static constexpr int keyCount = ${index};

    explicit TextTable(QObject* parent = nullptr);

    /// Puts one text per key, in key order; announces a change only when a text differs.
    void fill(std::vector<QString> texts);

${getters}
signals:
    /// Every text's binding listens to this one signal: the texts change together, with the
    /// language.
    void changed();

private:
    std::vector<QString> m_texts;
};

} // namespace zelvix
")
zelvix_write_if_changed("${OUTPUT}" "${content}")
