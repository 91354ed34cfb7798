/*
 * Checks the percent-encoding of URL paths against a table of expected results.
 */
#include "engine/net/UrlPath.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlPathTest, EncodesEverySegmentAndKeepsTheSeparators) {
    struct Case {
        std::string path, encoded;
    } cases[] = {
        {"ui_main_ab12.bundle", "ui_main_ab12.bundle"},
        {"maps/map 1#x?y%z_ab.bundle", "maps/map%201%23x%3Fy%25z_ab.bundle"},
        {"关卡.bundle", "%E5%85%B3%E5%8D%A1.bundle"},
        {"a+b&c=d;e@f:g", "a%2Bb%26c%3Dd%3Be%40f%3Ag"},
        {"~user/-._", "~user/-._"},
        {"", ""},
    };
    // Non-ASCII text is escaped per UTF-8 byte: 关 is three bytes, hence %E5%85%B3.
    for (auto& c : cases) EXPECT_EQ(Engine::UrlPath::Encode(c.path), c.encoded) << c.path;
}

}  // namespace
