/*
 * Checks which addresses StoreLink::Open hands on to the system. A recording opener replaces the
 * real one, and for each address both the return value and the recorded calls must match.
 */
#include "framework/launcher/StoreLink.h"

#include "engine/platform/Application.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

namespace {

class StoreLinkTest : public QXTest::PlayerFixture {};

TEST_F(StoreLinkTest, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> opened;
    Engine::Application::InternalState().urlOpener = [&](const std::string& url) { opened.push_back(url); };
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://store.example.com/app", true},
        {"HTTP://store.example.com/app?id=1", true},
        {"file:///data/data/app/secret", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.x", false},
        {"https:///no-host", false},
        {"https://store.example.com/a b", false},
        {" https://store.example.com", false},
        {"", false},
    };
    for (auto& c : cases) {
        opened.clear();
        EXPECT_EQ(QXGame::StoreLink::Open(c.url), c.opens) << c.url;
        // An accepted address must arrive once and unchanged; a rejected one must not arrive at
        // all.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    EXPECT_TRUE(log->Contains("下载地址不是 http/https 网址，不打开：file:///data/data/app/secret"));
}

}  // namespace
