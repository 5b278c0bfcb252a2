// SPDX-License-Identifier: GPL-3.0-or-later
// The parser in slices, for platforms without threads, reads what Json::parse reads and refuses
// what it refuses, however the work is cut.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/JsonSlices.h"

using engine::Json;
using engine::JsonSlices;

namespace {

// Parses in the smallest slices (every deadline already passed) and counts them.
Json Sliced(const std::string& text, std::string& error, int& slices) {
    // Step returns true once the work is finished, failed or not. The loop counts only the calls
    // that returned false, so the last call is added after it: three false results and one true
    // make four slices.
    JsonSlices p(text);
    slices = 0;
    while (!p.Step(JsonSlices::Clock::now() - std::chrono::seconds(1))) ++slices;
    ++slices;
    // The error is read before Take hands over the result, and it is empty when the text was
    // accepted.
    error = p.Error();
    return p.Take();
}

// Uses Json::parse as the reference. If it accepts the text, the sliced result must have no error,
// the same value and the same dump; if it throws, the sliced parser must report an error too. The
// wording of the two errors is not compared.
void ExpectSameAsJsonParse(const std::string& text) {
    SCOPED_TRACE(text.size() < 200 ? text : text.substr(0, 200) + "...");
    std::string error;
    int slices = 0;
    const Json sliced = Sliced(text, error, slices);
    try {
        const Json whole = Json::parse(text);
        EXPECT_EQ(error, "");
        EXPECT_EQ(sliced, whole);
        // Equality alone is not enough: an integer 1 equals a float 1.0, but they dump as "1" and
        // "1.0".
        EXPECT_EQ(sliced.dump(), whole.dump()) << "the same kinds of numbers";
    } catch (const Json::exception& e) {
        EXPECT_NE(error, "") << "Json::parse refuses it: " << e.what();
    }
}

TEST(JsonSlices, ReadsAndRefusesWhatJsonParseDoes) {
    // The entries up to the "Refused" mark are valid, the rest are not. Some sit right on a limit:
    // 18446744073709551615 is the largest unsigned 64-bit integer and the next number up has to
    // become a float; 1e-400 underflows and is accepted, while 1e400 overflows and is refused.
    const char* texts[] = {
        "{}",
        "[]",
        " \t\r\n[ ]\n",
        "0",
        "-0",
        "\"\"",
        "true",
        "false",
        "null",
        R"([1,-2,3.5,1e3,-0,0.25E-2,1E+2,123456789012345678])",
        R"({"a":{"b":[true,false,null,{}]},"c":"x","d":[[],[[]]]})",
        R"("N\u00cdVEL \u00e9 \ud83d\ude00 \u4e2d\u6587 NÍVEL 中文 😀")",
        R"("\"\\\/\b\f\n\r\t")",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "1e-400",
        "\xEF\xBB\xBF{\"bom\":1}",
        R"({"a":1,"a":2})",
        // Refused:
        "[1,]",
        R"({"a" 1})",
        R"({"a":1,})",
        "{1:2}",
        "[1 2]",
        "\"abc",
        "\"\x01\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\\q\"",
        "\"\\u12\"",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "1e+",
        "tru",
        "nul",
        "falsey",
        "[",
        "{",
        "",
        " ",
        "1 2",
        "\"\xff\"",
        "\"\xed\xa0\x80\"",
        "\"\xc0\xaf\"",
        "\"\xe2\x82\"",
        "1e400",
        "-1e400",
        R"({"a":1}})",
        "]",
        "+1",
        "[1,,2]",
        R"({"a":})",
        R"({,})",
        "[\"a\"\x01]",
        "/* no */ 1",
        "NaN",
        "[1]x",
    };
    for (const char* t : texts) ExpectSameAsJsonParse(t);
    // Nesting this deep must survive being cut at arbitrary points. The second text lacks one
    // closing bracket, so the end of input comes with an array still open.
    ExpectSameAsJsonParse(std::string(3000, '[') + std::string(3000, ']'));
    ExpectSameAsJsonParse(std::string(3000, '[') + std::string(2999, ']'));
}

TEST(JsonSlices, ErrorsNameTheLineAndColumn) {
    JsonSlices p("{\n  \"a\": 1,\n  \"b\" 2\n}");
    p.Run();
    EXPECT_TRUE(p.Failed());
    // Lines and columns count from 1. In the third line two spaces, the three characters of "b"
    // and one more space fill columns 1 to 6, so the 2 stands in column 7.
    EXPECT_EQ(p.Error(), "line 3, column 7: unexpected '2', expected ':'");
}

Json RandomValue(std::mt19937& rng, int depth) {
    // Kinds 6 and 7 are the containers. Below depth 5 they are no longer drawn, so the recursion
    // ends: containers sit at depths 0 to 5 and values at depth 6 are leaves.
    std::uniform_int_distribution<int> kind(0, depth > 5 ? 5 : 7);
    switch (kind(rng)) {
        case 0:
            return nullptr;
        case 1:
            return std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        case 2:
            return std::uniform_int_distribution<std::int64_t>(-1'000'000'000'000, 1'000'000)(rng);
        case 3:
            return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
        case 4:
        case 5: {
            static const char* words[] = {"view_game", "Ñandú", "中文", "😀",
                                          "a\"b",      "\\",    "\n\t", ""};
            return words[std::uniform_int_distribution<int>(0, 7)(rng)];
        }
        case 6: {
            Json a = Json::array();
            // The length is drawn once, in the loop's initialiser; zero gives an empty array.
            for (int i = std::uniform_int_distribution<int>(0, 6)(rng); i > 0; --i)
                a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            for (int i = std::uniform_int_distribution<int>(0, 6)(rng); i > 0; --i)
                o["k" + std::to_string(i)] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

TEST(JsonSlices, RandomDocumentsComeBackTheSameInManySlices) {
    // The fixed seed gives the same documents on each run with the same library, so a failure can
    // be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        const Json doc = RandomValue(rng, 0);
        // Varies the layout: each third text is compact, the others indent by 0 to 4, and even
        // ones escape non-ASCII characters. For i = 4 that is an indent of 4 with escapes; for i =
        // 5 it is line breaks without indent and raw UTF-8.
        const std::string text = doc.dump(i % 3 == 0 ? -1 : i % 5, ' ', i % 2 == 0);
        ExpectSameAsJsonParse(text);
    }
}

TEST(JsonSlices, TheBundledMainSceneTakesManySlices) {
    std::ifstream in(SPOT_SOURCE_DIR "/assets/scenes/main.json", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    int slices = 0;
    const Json sliced = Sliced(text.str(), error, slices);
    EXPECT_EQ(error, "");
    EXPECT_EQ(sliced, Json::parse(text.str()));
    // Guards the slicing itself: a parser that ignored its deadline would return the right value
    // in a single slice and pass the checks above.
    EXPECT_GT(slices, 10);
}

}  // namespace
