/*
 * Pins the wording of two start-screen messages and of the float format through static functions,
 * with the language fixed in SetUp for the message tests because their expected texts are Chinese.
 */
#include "framework/launcher/LocalizationUtil.h"
#include "framework/launcher/UIStart.h"
#include "support/PlayerFixture.h"

#include <gtest/gtest.h>

using QXGame::UIStart;

namespace {

class UIStartTextsTest : public QXTest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        LocalizationUtil::SetLanguage(2);  // simplified Chinese
    }
};

TEST_F(UIStartTextsTest, DownloadLineRoundsBothSizesUp) {
    struct Case {
        int64_t downloaded, total;
        const char* expected;
    };
    // A megabyte is 1'000'000 bytes here, and each side rounds up by itself: 2'000'001 shows as 3,
    // a single byte as 1, and zero stays 0.
    const Case cases[] = {
        {0, 1, "正在下载游戏资源，0/1M 已下载"},
        {3'000'000, 12'000'000, "正在下载游戏资源，3/12M 已下载"},
        {2'000'001, 12'000'000, "正在下载游戏资源，3/12M 已下载"},
        {12'000'000, 12'000'000, "正在下载游戏资源，12/12M 已下载"},
        {0, 0, "正在下载游戏资源，0/0M 已下载"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIStart::DownloadLine(c.downloaded, c.total), c.expected) << c.downloaded << "/" << c.total;
}

TEST_F(UIStartTextsTest, MobileNetworkQuestionShowsMegabytesAsAFloat) {
    EXPECT_EQ(UIStart::MobileNetworkMessage(12'500'000), "需要更新 12.5M 的游戏资源才能进行游戏. 当前设备正在使用移动网络，是否更新？");
    EXPECT_EQ(UIStart::MobileNetworkMessage(1), "需要更新 1E-06M 的游戏资源才能进行游戏. 当前设备正在使用移动网络，是否更新？");
}

TEST(UIStartFloat, ShortestFormThatReadsBack) {
    struct Case {
        float value;
        const char* expected;
    };
    // Plain digits hold down to 0.0001 and at 999999, while 1e-5 and 1e7 take a signed exponent of
    // two digits.
    const Case cases[] = {{12.5f, "12.5"}, {0.0f, "0"}, {3.0f, "3"}, {1e-6f, "1E-06"}, {1e-5f, "1E-05"}, {0.0001f, "0.0001"},
                          {0.1f, "0.1"}, {1234.5677f, "1234.5677"}, {1e7f, "1E+07"}, {999999.0f, "999999"}, {-2.25f, "-2.25"}};
    for (const auto& c : cases) EXPECT_EQ(UIStart::FormatFloat(c.value), c.expected) << c.value;
}

}  // namespace
