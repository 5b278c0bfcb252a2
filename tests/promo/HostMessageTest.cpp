// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine/services/HostMessage.h"

using engine::HostMessage;

// Pins down the JSON text that HostMessage writes, the input it accepts back, and the excerpts it
// gives for logging. The tests go from exact output, through a round trip and a set of refused
// texts, to shortened log lines. Member order counts throughout: the pairs come out in the order
// they were given, and parsing keeps that order.
TEST(HostMessage, WritesFlatObjectsByteForByteInOrder) {
    EXPECT_EQ(HostMessage({{"cmd", "2"}, {"exit", "0"}}).ToJson(), R"({"cmd":"2","exit":"0"})");
    EXPECT_EQ(HostMessage({{"exit", "1"}, {"cmd", "2"}}).ToJson(), R"({"exit":"1","cmd":"2"})");
    EXPECT_EQ(HostMessage({{"cmd", "7"}}).ToJson(), R"({"cmd":"7"})");
    EXPECT_EQ(HostMessage().ToJson(), "{}");
    EXPECT_EQ(HostMessage({{"k", "a\"b\\c\n\t\x01/é"}}).ToJson(),
              "{\"k\":\"a\\\"b\\\\c\\n\\t\\u0001/é\"}");
}

TEST(HostMessage, ParsesWhatItWritesAndKeepsOrder) {
    const HostMessage original{{"cmd", "9"}, {"flag", "1"}, {"text", "quote \" slash \\ é 你好"}};
    const auto parsed = HostMessage::Parse(original.ToJson());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Members(), original.Members());
    // Whitespace between tokens is fine on the way in.
    const auto spaced = HostMessage::Parse(" { \"cmd\" : \"8\" ,\n \"flag\":\"0\" } ");
    // Stops the test here if parsing failed, because the lines below dereference the result.
    ASSERT_TRUE(spaced);
    EXPECT_EQ(*spaced->Find("cmd"), "8");
    EXPECT_EQ(*spaced->Find("flag"), "0");
    EXPECT_EQ(spaced->Find("other"), nullptr);
}

TEST(HostMessage, RefusesEverythingButOneFlatObjectOfStrings) {
    // The wrapping adds 10 characters around kMaxBytes of payload, so this text is well formed and
    // can be refused only for its size.
    const std::string huge = "{\"cmd\":\"" + std::string(HostMessage::kMaxBytes, 'x') + "\"}";
    // 50,000 nested arrays must end in a plain refusal, not in a stack exhausted by recursion.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string cases[] = {
        "",
        "null",
        "   ",
        "\"cmd\"",
        "9",
        "true",
        "[]",
        R"(["cmd","9"])",
        R"({"cmd":9})",
        R"({"cmd":"9","flag":1})",
        R"({"cmd":"9","flag":null})",
        R"({"cmd":"9","flag":true})",
        R"({"cmd":{"a":"b"}})",
        R"({"cmd":["9"]})",
        R"({"cmd":"9")",
        R"({"cmd":"9"} {"cmd":"8"})",
        R"({"cmd":"9"}x)",
        R"({"cmd":"9","cmd":"8"})",
        "{\"cmd\":\"\xff\"}",
        R"({cmd:"9"})",
        huge,
        deep,
    };
    // ForLog keeps the huge and deep cases from flooding the output when one of them fails.
    for (const auto& text : cases)
        EXPECT_FALSE(HostMessage::Parse(text)) << HostMessage::ForLog(text, 40);
}

TEST(HostMessage, LogExcerptsAreCutAndSayHowLong) {
    EXPECT_EQ(HostMessage::ForLog("short"), "short");
    // The limit of 10 counts only the bytes kept. The suffix comes on top and gives the full
    // length, 1000.
    const std::string cut = HostMessage::ForLog(std::string(1000, 'a'), 10);
    EXPECT_EQ(cut, "aaaaaaaaaa... (1000 bytes)");
    // Never splits a UTF-8 character.
    EXPECT_EQ(HostMessage::ForLog("ééé", 3), "é... (6 bytes)");
}
