#include "HelperPrinters.h"
#include "HelperRequest.h"
#include "HelperResponse.h"
#include "HelperWire.h"

#include <gtest/gtest.h>

using namespace zelvix;
using Method = HelperProtocol::Method;

TEST(HelperWireFormatTest, RequestsCarryTheSelectorAndRoundTrip)
{
    const HelperRequest request{7,
                                Method::quarantineSystemPersistenceFile,
                                {QStringLiteral("/Library/LaunchDaemons/a\"b.plist"), QStringLiteral("ż/ó")}};
    const QByteArray packet = request.encode();
    EXPECT_TRUE(packet.contains(
        "\"sel\":\"quarantineSystemPersistenceFileWithSourcePath:destinationVaultPath:reply:\""))
        << packet.constData();
    EXPECT_EQ(HelperRequest::decode(packet), request);
    EXPECT_EQ(HelperRequest::decode(R"({"id":1,"sel":"purgeMemoryWithReply:","args":[]})")->method,
              Method::purgeMemory);
}

TEST(HelperWireFormatTest, MalformedRequestsAreRefused)
{
    const char* cases[] = {
        "",
        "not json",
        "[1,2]",
        R"({"id":1,"sel":"purgeMemoryWithReply:"})",                     // no args
        R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"extra":1})", // unknown member
        R"({"id":"1","sel":"purgeMemoryWithReply:","args":[]})",         // id not a number
        R"({"id":-1,"sel":"purgeMemoryWithReply:","args":[]})",          // negative id
        R"({"id":1.5,"sel":"purgeMemoryWithReply:","args":[]})",         // fractional id
        R"({"id":1,"sel":"purgeMemory","args":[]})",                     // unknown selector
        R"({"id":1,"sel":7,"args":[]})",                                 // selector not a string
        R"({"id":1,"sel":"purgeMemoryWithReply:","args":["x"]})",        // too many arguments
        R"({"id":1,"sel":"reindexVolume:reply:","args":[]})",            // too few
        R"({"id":1,"sel":"reindexVolume:reply:","args":[1]})",           // not a string
        R"({"id":1,"sel":"reindexVolume:reply:","args":"/"})",           // not an array
        R"({"id":1,"sel":"restoreSystemPersistenceFileWithVaultPath:targetPath:reply:","args":["a"]})",
        R"({"id":1,"sel":"restoreSystemPersistenceFileWithVaultPath:targetPath:reply:","args":["a",null]})",
    };
    for (const char* packet : cases)
        EXPECT_FALSE(HelperRequest::decode(packet).has_value()) << packet;

    const QByteArray oversize = R"({"id":1,"sel":"reindexVolume:reply:","args":[")" +
                                QByteArray(HelperWire::maximumPacketSize, 'a') + "\"]}";
    EXPECT_FALSE(HelperRequest::decode(oversize).has_value());
}

TEST(HelperWireFormatTest, RepliesKeepTheFourShapes)
{
    const HelperResponse shapes[] = {
        HelperResponse::outcome(1, true, std::nullopt),
        HelperResponse::outcome(2, false, QStringLiteral("Odmowa: ścieżka")),
        HelperResponse::outcome(3, false, QString()),
        HelperResponse::outcome(4, false, std::nullopt),
        HelperResponse::versionReply(5, QStringLiteral("4")),
    };
    for (const auto& response : shapes)
        EXPECT_EQ(HelperResponse::decode(response.encode()), response) << response.encode().constData();
    EXPECT_EQ(HelperResponse::outcome(4, false, std::nullopt).encode(), QByteArray(R"({"id":4,"ok":false})"));
    EXPECT_EQ(HelperResponse::versionReply(5, QStringLiteral("4")).encode(),
              QByteArray(R"({"id":5,"version":"4"})"));

    for (const char* bad : {R"({"id":1})", R"({"id":1,"ok":"yes"})", R"({"id":1,"ok":false,"text":3})",
                            R"({"id":1,"version":4})", R"({"id":1,"ok":true,"version":"4"})",
                            R"({"ok":true})", R"({"id":1,"ok":true,"more":1})"})
        EXPECT_FALSE(HelperResponse::decode(bad).has_value()) << bad;
}

TEST(HelperWireFormatTest, AnyFailureTextFitsInOnePacket)
{
    // Control characters take six bytes each once escaped; the reply must still fit.
    const QString worst(200000, QChar(0x01));
    const QByteArray packet = HelperResponse::outcome(9, false, worst).encode();
    EXPECT_LE(packet.size(), HelperWire::maximumPacketSize);
    const auto decoded = HelperResponse::decode(packet);
    ASSERT_TRUE(decoded && decoded->text);
    EXPECT_EQ(decoded->text->size(), HelperWire::maximumTextLength);

    // A cut never splits a surrogate pair.
    QString emoji;
    for (int i = 0; i < HelperWire::maximumTextLength; ++i)
        emoji += QString::fromUtf8("😀");
    const auto cut = HelperResponse::decode(HelperResponse::outcome(9, false, emoji).encode());
    ASSERT_TRUE(cut && cut->text);
    EXPECT_FALSE(cut->text->back().isHighSurrogate());
    EXPECT_EQ(cut->text->size() % 2, 0);
}

TEST(HelperWireFormatTest, ARequestStatesTheFormItReadsAndTheFirstFormStaysAsItWas)
{
    HelperRequest request{3, Method::reindexVolume, {QStringLiteral("/")}};
    EXPECT_EQ(request.encode(), QByteArray(R"({"args":["/"],"id":3,"sel":"reindexVolume:reply:"})"));
    EXPECT_FALSE(request.readsSentences());
    request.revision = HelperWire::sentenceRevision;
    EXPECT_EQ(request.encode(), QByteArray(R"({"args":["/"],"id":3,"sel":"reindexVolume:reply:","wire":2})"));
    EXPECT_EQ(HelperRequest::decode(request.encode()), request);
    EXPECT_TRUE(request.readsSentences());
    // A later client is answered in the highest form this build knows.
    EXPECT_TRUE(HelperRequest::decode(R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":9})")
                    ->readsSentences());
    EXPECT_FALSE(HelperRequest::decode(R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":1})")
                     ->readsSentences());

    for (const char* bad : {
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":0})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":-2})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":2.5})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":"2"})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":null})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":1e300})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","args":[],"wire":2,"extra":1})",
             R"({"id":1,"sel":"purgeMemoryWithReply:","wire":2})",
         })
        EXPECT_FALSE(HelperRequest::decode(bad).has_value()) << bad;
}

TEST(HelperWireFormatTest, AFailureCarriesItsSentenceOnlyToAClientThatReadsIt)
{
    const GuardSentence notMounted =
        GuardSentence::of(GuardPhraseKind::helperNotMounted, {QStringLiteral("/Volumes/Gone")});
    HelperRequest request{5, Method::reindexVolume, {QStringLiteral("/Volumes/Gone")}};

    // An earlier client gets the answer byte for byte as before: its decoder refuses a fourth member.
    const HelperResponse earlier = HelperResponse::answering(request, false, notMounted);
    EXPECT_EQ(earlier, HelperResponse::outcome(5, false, notMounted.polish()));
    EXPECT_EQ(
        earlier.encode(),
        QByteArray(R"({"id":5,"ok":false,"text":"Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone"})"));

    request.revision = HelperWire::currentRevision;
    const HelperResponse current = HelperResponse::answering(request, false, notMounted);
    EXPECT_EQ(current.text, notMounted.polish());
    EXPECT_EQ(current.sentence, notMounted);
    EXPECT_EQ(
        current.encode(),
        QByteArray(R"({"id":5,"ok":false,"sentence":{"kind":"helperNotMounted","values":["/Volumes/Gone"]},)"
                   R"("text":"Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone"})"));
    EXPECT_EQ(HelperResponse::decode(current.encode()), current);
    // Plain text (a tool's output) is a plain sentence; a success and a failure told by nothing
    // carry none.
    const HelperResponse tool =
        HelperResponse::answering(request, false, GuardSentence::plain(QStringLiteral("out\n")));
    EXPECT_EQ(tool.encode(), QByteArray(R"({"id":5,"ok":false,"sentence":"out\n","text":"out\n"})"));
    EXPECT_EQ(HelperResponse::decode(tool.encode()), tool);
    EXPECT_EQ(HelperResponse::answering(request, true, std::nullopt),
              HelperResponse::outcome(5, true, std::nullopt));
    EXPECT_EQ(HelperResponse::answering(request, false, std::nullopt),
              HelperResponse::outcome(5, false, std::nullopt));
}

TEST(HelperWireFormatTest, AMalformedSentenceIsRefusedLikeAnyMalformedAnswer)
{
    const char* cases[] = {
        R"({"id":1,"ok":false,"text":"x","sentence":3})",
        R"({"id":1,"ok":false,"text":"x","sentence":null})",
        R"({"id":1,"ok":false,"text":"x","sentence":["x"]})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"noSuchKind","values":[]}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotMounted","values":[]}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotMounted","values":["/a","/b"]}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotMounted","values":[7]}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotMounted","values":[{"kind":"x"}]}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotListed","values":[],"more":1}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotListed"}})",
        R"({"id":1,"ok":false,"text":"x","sentence":{"values":[]}})",
        R"({"id":1,"ok":true,"sentence":"x"})",
        R"({"id":1,"ok":false,"text":"x","sentence":"x","more":1})",
        R"({"id":1,"version":"4","sentence":"x"})",
    };
    for (const char* packet : cases)
        EXPECT_FALSE(HelperResponse::decode(packet).has_value()) << packet;
    EXPECT_TRUE(HelperResponse::decode(
                    R"({"id":1,"ok":false,"text":"x","sentence":{"kind":"helperNotListed","values":[]}})")
                    .has_value());
}

TEST(HelperWireFormatTest, AFailureAndItsSentenceFitInOnePacketTogether)
{
    HelperRequest request{9, Method::removeSystemItem, {QStringLiteral("/x")}, HelperWire::currentRevision};
    const QString worst(200000, QChar(0x01));
    const GuardSentence refused = GuardSentence::of(GuardPhraseKind::helperArgumentRefused, {worst});
    const QByteArray packet = HelperResponse::answering(request, false, refused).encode();
    EXPECT_LE(packet.size(), HelperWire::maximumPacketSize);
    const auto decoded = HelperResponse::decode(packet);
    ASSERT_TRUE(decoded && decoded->text && decoded->sentence);
    EXPECT_EQ(decoded->text->size(), HelperWire::maximumTextLength);
    EXPECT_EQ(decoded->sentence->kind, GuardPhraseKind::helperArgumentRefused);
    ASSERT_EQ(decoded->sentence->values.size(), 1u);
    EXPECT_TRUE(worst.startsWith(decoded->sentence->values[0].text));
    EXPECT_GT(decoded->sentence->values[0].text.size(), 0);

    // Cut, a sentence never splits a surrogate pair.
    QString emoji = QStringLiteral("a");
    for (int i = 0; i < 20000; ++i)
        emoji += QString::fromUtf8("😀");
    const auto cut = HelperResponse::decode(
        HelperResponse::answering(request, false, GuardSentence::plain(emoji)).encode());
    ASSERT_TRUE(cut && cut->sentence);
    EXPECT_EQ(cut->sentence->text.size(), HelperWire::maximumTextLength - 1);
    EXPECT_FALSE(cut->sentence->text.back().isHighSurrogate());
}
