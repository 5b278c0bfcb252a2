// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of spotfive: the input's NUL bytes separate the words.
#include <cmath>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzSupport.h"

using spotfive::CommandLine;

// Cuts the input into words at its zero bytes, parses them as a command line and checks that a
// refusal has a message and that accepted options agree with one another.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before reuse.
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // The last word has no zero byte after it: "a", 0 gives "a" and an empty word, while empty
    // input gives no words.
    if (size > 0) words.push_back(std::move(word));
    const auto r = CommandLine::Parse(words);
    if (r.action == CommandLine::Action::Error) {
        FUZZ_CHECK(!r.error.empty(), "an error without a message");
        return 0;
    }
    const auto& o = r.options;
    FUZZ_CHECK((o.windowWidth == 0) == (o.windowHeight == 0), "half a window size");
    FUZZ_CHECK(o.windowWidth >= 0 && o.windowHeight >= 0, "a negative window size");
    if (o.seconds) FUZZ_CHECK(std::isfinite(*o.seconds) && *o.seconds > 0.f, "bad --seconds");
    FUZZ_CHECK(!(o.seconds && o.script), "--seconds with --script was accepted");
    (void)CommandLine::Usage(words.empty() ? "" : words.front());
    return 0;
}
