#include "platform/net/Ftp.h"

#include "platform/testing/net/TestFtpServer.h"
#include "platform/testing/net/TestHttpsServer.h"

#include <gtest/gtest.h>

using namespace net;
using quelvar::testing::TTestFtpServer;

namespace {

TFtpSettings SettingsFor(const TTestFtpServer& server) {
    TFtpSettings s;
    s.Host = "127.0.0.1";
    s.Port = server.Port();
    s.User = "morvanex";
    s.Password = "ftp@1";
    s.TimeoutMs = 10000;
    return s;
}

TEST(Ftp, UploadsAndDownloadsFilesByteForByte) {
    TTestFtpServer server("morvanex", "ftp@1");
    std::string binary;
    for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i % 251);
    const struct {
        const char* path;
        std::string bytes;
    } cases[] = {
        {"/Scripts/pacote.sql", "UPDATE X SET Y = 1;\r\n"},
        {"/backup/base.zip", binary},
        {"vazio.txt", ""},
    };
    for (const auto& c : cases) {
        FtpUpload(SettingsFor(server), c.path, c.bytes);
        std::string absolute = c.path[0] == '/' ? c.path : std::string("/") + c.path;
        ASSERT_EQ(server.Files().count(absolute), 1u) << c.path;
        EXPECT_EQ(server.Files().at(absolute), c.bytes) << c.path;
        EXPECT_EQ(FtpDownload(SettingsFor(server), c.path), c.bytes) << c.path;
    }
    server.PutFile("/retorno/CB010101.RET", "02RETORNO\r\n");
    EXPECT_EQ(FtpDownload(SettingsFor(server), "/retorno/CB010101.RET"), "02RETORNO\r\n");
}

TEST(Ftp, RefusalsRaise) {
    TTestFtpServer server("morvanex", "ftp@1");
    TFtpSettings wrong = SettingsFor(server);
    wrong.Password = "x";
    EXPECT_THROW(FtpUpload(wrong, "/a.txt", "a"), ENetError);
    EXPECT_TRUE(server.Files().empty());
    EXPECT_THROW(FtpDownload(SettingsFor(server), "/nao/existe.txt"), ENetError);
    EXPECT_THROW(FtpUpload(SettingsFor(server), "/pasta/", "a"), ENetError);
    TFtpSettings refused = SettingsFor(server);
    refused.Port = quelvar::testing::UnusedLocalPort();
    EXPECT_THROW(FtpDownload(refused, "/a.txt"), EConnectionRefused);
}

} // namespace
