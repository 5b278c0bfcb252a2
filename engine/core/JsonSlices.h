// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// A JSON text parsed a slice at a time on the calling thread, for a platform without threads:
// each Step stops once its deadline has passed. The document is the one Json::parse gives, and
// so are the texts it refuses (RFC 8259: no comments, no trailing commas, valid UTF-8).
class JsonSlices {
public:
    using Clock = std::chrono::steady_clock;

    explicit JsonSlices(std::string text);

    // Parses until `deadline` has passed (some work is always done). True once the text is
    // parsed or found bad.
    bool Step(Clock::time_point deadline);
    void Run() { Step(Clock::time_point::max()); }
    bool Done() const { return done; }
    bool Failed() const { return !error.empty(); }
    // "line L, column C: what", counting from 1.
    const std::string& Error() const { return error; }
    // The document, once done without error.
    Json Take() { return std::move(result); }
    // Share of the text read, 0 to 1.
    float Fraction() const;

private:
    enum class Expect { Value, ValueOrClose, Key, KeyOrClose, Colon, CommaOrClose, End };
    struct Open {
        Json value;
        std::string key;  // objects: the key whose value comes next
        bool object;
    };

    bool Token();
    void Add(Json value);
    bool ReadString(std::string& out);
    bool ReadNumber(Json& out);
    bool ReadLiteral(const char* word, Json value);
    void Fail(std::size_t at, const std::string& what);

    std::string text;
    std::size_t pos = 0;
    std::vector<Open> open;
    Expect expect = Expect::Value;
    Json result;
    bool done = false;
    std::string error;
};

}  // namespace engine
