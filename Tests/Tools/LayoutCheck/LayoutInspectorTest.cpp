#include "LayoutInspector.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using layout::LayoutFault;

namespace {

struct Scene
{
    const char* name;
    const char* body; // inside a 300×200 root Item
    QList<LayoutFault::Kind> expected;
};

// Each scene holds one thing a person would call broken, or its sound twin.
const Scene kScenes[] = {
    {"an elided label", R"qml(Text { width: 60; elide: Text.ElideRight; text: "Not responding at all" })qml",
     {LayoutFault::Kind::TextCut}},
    {"a host text declared elidable",
     R"qml(Text { readonly property bool elidable: true; width: 60; elide: Text.ElideRight; text: "/home/someone/a/long/path" })qml",
     {}},
    {"a label that fits", R"qml(Text { width: 200; elide: Text.ElideRight; text: "Fits" })qml", {}},
    {"two labels on one spot", R"qml(Text { text: "Quarantine" } Text { x: 10; text: "Privacy" })qml",
     {LayoutFault::Kind::TextsOverlap}},
    {"two labels side by side", R"qml(Row { spacing: 4; Text { text: "Quarantine" } Text { text: "Privacy" } })qml", {}},
    {"wrapped text taller than its row, over the divider below",
     R"qml(Column { width: 120
          Item { width: 120; height: 14
                 Text { width: 120; wrapMode: Text.Wrap; text: "Ransomware shield watches your documents folders" } }
          Divider { width: 120 } })qml",
     {LayoutFault::Kind::TextOverDivider}},
    {"a divider between rows", R"qml(Column { width: 120; Text { text: "One" } Divider { width: 120 } Text { text: "Two" } })qml",
     {}},
    {"a label running past a clipping card",
     R"qml(Rectangle { width: 50; height: 20; clip: true; Text { text: "Rust Cargo (target)" } })qml",
     {LayoutFault::Kind::TextOverflows}},
    {"a wrapped text running off the bottom of a card of fixed height",
     R"qml(GlassCard { width: 120; height: 24
                    Text { wrapMode: Text.Wrap; text: "Reads live system figures, never changed without your action" } })qml",
     {LayoutFault::Kind::TextOverflows}},
    {"a card as tall as its wrapped text",
     R"qml(GlassCard { width: 120
                    Item { implicitHeight: wrapped.implicitHeight
                           Text { id: wrapped; width: 120; wrapMode: Text.Wrap
                                  text: "Reads live system figures, never changed without your action" } } })qml",
     {}},
    {"a card meant to be seen whole, cut by the bottom of its scroll area",
     R"qml(Flickable { width: 200; height: 30; clip: true; contentHeight: 60
                    Column { readonly property bool showsWhole: true; width: 200
                             Text { height: 22; text: "What this app does" } Text { text: "Never sends your data" } } })qml",
     {LayoutFault::Kind::TextOverflows}},
    {"a list's row cut by the bottom of its scroll area",
     R"qml(Flickable { width: 200; height: 30; clip: true; contentHeight: 60
                    Column { width: 200; Text { height: 22; text: "First row" } Text { text: "Second row" } } })qml",
     {}},
    {"a label drawn past the end of its row, where nothing clips it",
     R"qml(RowLayout { width: 80; Text { text: "Battery" } Text { text: "No battery here" } })qml",
     {LayoutFault::Kind::TextOverflows}},
    {"an eliding label its row gives no width, left blank",
     R"qml(RowLayout { width: 80; Text { Layout.fillWidth: true; text: "Battery" }
                    Text { Layout.preferredWidth: 0; elide: Text.ElideRight; text: "No battery" } })qml",
     {LayoutFault::Kind::TextCut}},
    {"a label given no width, drawn from its place over what lies beyond",
     R"qml(Text { width: 0; text: "Keine Batterie" })qml", {LayoutFault::Kind::TextOverflows}},
    {"labels without width that show nothing",
     R"qml(Text { width: 0; text: "" } Text { width: 0; elide: Text.ElideRight; readonly property bool elidable: true
                                             text: "/home/someone" }
          Item { y: 40; width: 200; height: 20; clip: true
                 Text { y: 30; width: 0; elide: Text.ElideRight; text: "Below what the card shows" } })qml",
     {}},
    {"a label that elides inside its row",
     R"qml(RowLayout { width: 80; Text { Layout.fillWidth: true; text: "Battery" }
                    Text { Layout.fillWidth: true; elide: Text.ElideRight; readonly property bool elidable: true
                           text: "No battery here" } })qml",
     {}},
    {"a row cut by a list while it scrolls",
     R"qml(ListView { width: 200; height: 30; clip: true; contentY: 8; model: 3
                   delegate: Text { height: 20; text: "Row " + index } })qml",
     {}},
    {"a row under the confirmation that covers it",
     R"qml(Text { anchors.centerIn: parent; text: "A row behind the question, long enough to meet it" }
          ConfirmationAlert { title: "Delete the row?"; message: "It goes for good"; confirmText: "Delete"
                              cancelText: "Cancel" })qml",
     {}},
    {"a list's dividers under the confirmation, across its title",
     R"qml(Repeater { model: 10; Divider { y: 20 * index; width: 300 } }
          ConfirmationAlert { title: "Move the files to the Trash?"; message: "Two files"; confirmText: "Move"
                              cancelText: "Cancel" })qml",
     {}},
    {"a menu that says it covers what lies below",
     R"qml(Text { text: "Privacy" }
          Rectangle { readonly property bool occludes: true; width: 120; height: 40; Text { x: 4; text: "Permissions" } })qml",
     {}},
    {"a divider scrolled out of its list, under a text above the list",
     R"qml(Column { width: 200
          Text { text: "Alerts above the list" }
          Flickable { width: 200; height: 40; clip: true; contentHeight: 200; contentY: 60
                      Divider { y: 50; width: 200 } } })qml",
     {}},
    {"hidden and transparent texts", R"qml(Text { visible: false; text: "A" } Text { opacity: 0; text: "B" }
                                        Text { text: "C" })qml",
     {}},
};

// The scene's own words in the test's output, not its bytes.
void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class LayoutInspectorTest : public ::testing::TestWithParam<Scene>
{
protected:
    void SetUp() override { registerQmlTypes(); }
};

TEST_P(LayoutInspectorTest, FindsExactlyTheFaultTheSceneHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Scene.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("import QtQuick\nimport QtQuick.Layouts\nimport \"qrc:/zelvix/designsystem\"\nItem { width: 300; height: 200\n")
               + GetParam().body + "\n}\n");
    file.close();

    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QUrl::fromLocalFile(file.fileName()).toString()))
        << checker.warnings().join(QLatin1Char('\n')).toStdString();
    const QList<LayoutFault> faults = layout::inspectLayout(checker.root());

    QList<LayoutFault::Kind> kinds;
    QStringList lines;
    for (const LayoutFault& fault : faults) {
        kinds << fault.kind;
        lines << fault.describe();
    }
    EXPECT_EQ(kinds, GetParam().expected) << lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutInspectorTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(LayoutInspectorOverlaps, IntendedOverlapsNamedByTypeOrObjectNameAreNotFaults)
{
    registerQmlTypes();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Badge.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nItem { width: 100; height: 40\n"
               "  Text { text: \"Inbox\" }\n"
               "  Text { objectName: \"countBadge\"; x: 20; text: \"12\" } }\n");
    file.close();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QUrl::fromLocalFile(file.fileName()).toString()));

    const QList<LayoutFault> faults = layout::inspectLayout(checker.root());
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults.first().describe().contains(QStringLiteral("countBadge \"12\"")))
        << faults.first().describe().toStdString();
    EXPECT_TRUE(layout::inspectLayout(checker.root(), {QStringLiteral("countBadge")}).isEmpty());
}

} // namespace
