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
