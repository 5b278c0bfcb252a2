// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/JsonSlices.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Compat.h"

namespace engine {

namespace {

// Tokens between two looks at the clock: cheap enough that a slice ends close to its deadline.
constexpr int kTokensPerClockRead = 256;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one code point as one to four bytes: 0xE9 becomes C3 A9 and 0x1F600 becomes F0 9F 98 80.
// It checks nothing itself, so ReadString must have joined surrogate pairs and refused lone halves
// first.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at `p` (RFC 3629), or 0.
std::size_t Utf8Length(const unsigned char* p, std::size_t left) {
    const unsigned char c = p[0];
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // Lead bytes C0 and C1 are left out because they could only encode values below 0x80, which
    // fit in one byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // A smaller second byte would spell a value below 0x800 in three bytes instead of two.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        // Keeps the value at or below 0x10FFFF, the last code point.
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Has to come before p[1] is read, since the text may end in the middle of a sequence.
    if (left < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

}  // namespace

JsonSlices::JsonSlices(std::string source) : text(std::move(source)) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) pos = 3;  // a byte order mark, as Json::parse skips
}

float JsonSlices::Fraction() const {
    // Avoids 0 / 0 for an empty text, and reports a failed parse as fully read though pos may be
    // short of the end.
    if (done || text.empty()) return 1.f;
    return static_cast<float>(pos) / static_cast<float>(text.size());
}

void JsonSlices::Fail(std::size_t at, const std::string& what) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    done = true;
    open.clear();
    result = Json();
}

// Runs whole tokens and looks at the clock before the 256th, the 512th and so on, so a call
// handles at least 255 tokens unless the parse ends first. A long string counts as one token and
// isn't interrupted. The state needed to go on lives in pos, open and expect, so the next call
// simply continues.
bool JsonSlices::Step(Clock::time_point deadline) {
    for (int n = 1; !done; ++n) {
        if (n % kTokensPerClockRead == 0 && Clock::now() >= deadline) return false;
        Token();
    }
    return true;
}

// Puts a finished value where it belongs: in the innermost open container, or in result when none
// is open. For {"a":[1]} the 1 goes into the array, ']' then adds the array under "a", and '}'
// adds the object as the result. A repeated key overwrites the earlier value.
void JsonSlices::Add(Json value) {
    if (open.empty()) {
        result = std::move(value);
        expect = Expect::End;
        return;
    }
    Open& top = open.back();
    if (top.object)
        top.value[top.key] = std::move(value);
    else
        top.value.push_back(std::move(value));
    expect = Expect::CommaOrClose;
}

// Reads one token and moves `expect` on. Nesting is held in `open` and not on the call stack,
// which is what lets Step stop between two tokens. Branches that find their token out of place
// break out of the switch to the message at the end.
bool JsonSlices::Token() {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    // The end of the text is good only after a complete value, so an empty text fails here. `done`
    // is set by this extra call, after the last value has been added.
    if (pos >= text.size()) {
        if (expect == Expect::End)
            done = true;
        else
            Fail(pos, "the text ends inside a value");
        return done && error.empty();
    }
    const std::size_t at = pos;
    const char c = text[pos];
    if (expect == Expect::End) {
        Fail(at, "more after the end of the document");
        return false;
    }
    switch (c) {
        case '{':
        case '[':
            if (expect != Expect::Value && expect != Expect::ValueOrClose) break;
            ++pos;
            open.push_back(Open{c == '{' ? Json::object() : Json::array(), {}, c == '{'});
            expect = c == '{' ? Expect::KeyOrClose : Expect::ValueOrClose;
            return true;
        case '}':
        case ']': {
            const bool object = c == '}';
            // A close may come straight after its opening bracket or after a value. After a comma
            // `expect` is Key or Value instead, so "[1,]" is refused.
            const bool empty = expect == (object ? Expect::KeyOrClose : Expect::ValueOrClose);
            if (open.empty() || open.back().object != object ||
                !(empty || expect == Expect::CommaOrClose))
                break;
            ++pos;
            // This local hides the member flag of the same name. The container must leave `open`
            // before Add runs, because Add takes open.back() as the parent.
            Json done = std::move(open.back().value);
            open.pop_back();
            Add(std::move(done));
            return true;
        }
        case ',':
            if (expect != Expect::CommaOrClose) break;
            ++pos;
            expect = open.back().object ? Expect::Key : Expect::Value;
            return true;
        case ':':
            if (expect != Expect::Colon) break;
            ++pos;
            expect = Expect::Value;
            return true;
        case '"': {
            if (expect == Expect::Key || expect == Expect::KeyOrClose) {
                if (!ReadString(open.back().key)) return false;
                expect = Expect::Colon;
                return true;
            }
            if (expect != Expect::Value && expect != Expect::ValueOrClose) break;
            std::string s;
            if (!ReadString(s)) return false;
            Add(Json(std::move(s)));
            return true;
        }
        default:
            if (expect != Expect::Value && expect != Expect::ValueOrClose) break;
            if (c == 't') return ReadLiteral("true", Json(true));
            if (c == 'f') return ReadLiteral("false", Json(false));
            if (c == 'n') return ReadLiteral("null", Json(nullptr));
            if (c == '-' || (c >= '0' && c <= '9')) {
                Json number;
                if (!ReadNumber(number)) return false;
                Add(std::move(number));
                return true;
            }
            Fail(at, std::string("unexpected '") + c + "'");
            return false;
    }
    const char* wanted = "a value";
    switch (expect) {
        case Expect::Key:
            wanted = "a key string";
            break;
        case Expect::KeyOrClose:
            wanted = "a key string or '}'";
            break;
        case Expect::Colon:
            wanted = "':'";
            break;
        case Expect::CommaOrClose:
            wanted = open.back().object ? "',' or '}'" : "',' or ']'";
            break;
        default:
            break;
    }
    Fail(at, std::string("unexpected '") + c + "', expected " + wanted);
    return false;
}

// Compares only the word's own length, so "truex" passes here and the x fails as the next token.
// compare also copes with fewer characters left than the word has.
bool JsonSlices::ReadLiteral(const char* word, Json value) {
    const std::string_view w(word);
    if (text.compare(pos, w.size(), w) != 0) {
        Fail(pos, "not a JSON value");
        return false;
    }
    pos += w.size();
    Add(std::move(value));
    return true;
}

// Decodes the string at pos into `out` and leaves pos after the closing quote. Bytes of 0x80 and
// up are checked as UTF-8 and copied a whole sequence at a time.
bool JsonSlices::ReadString(std::string& out) {
    const std::size_t start = pos;
    out.clear();
    ++pos;  // the opening quote
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c < 0x20) {
            Fail(pos, "a control character inside a string");
            return false;
        }
        if (c >= 0x80) {
            const std::size_t n =
                Utf8Length(reinterpret_cast<const unsigned char*>(&text[pos]), text.size() - pos);
            if (n == 0) {
                Fail(pos, "invalid UTF-8 inside a string");
                return false;
            }
            out.append(text, pos, n);
            pos += n;
            continue;
        }
        if (c != '\\') {
            out += static_cast<char>(c);
            ++pos;
            continue;
        }
        if (pos + 1 >= text.size()) break;
        const char e = text[pos + 1];
        // Steps over the backslash and the letter, so pos - 2 is where the escape began. The
        // simple escapes `continue` the outer loop; only 'u' breaks out of the switch to the code
        // below.
        pos += 2;
        switch (e) {
            case '"':
                out += '"';
                continue;
            case '\\':
                out += '\\';
                continue;
            case '/':
                out += '/';
                continue;
            case 'b':
                out += '\b';
                continue;
            case 'f':
                out += '\f';
                continue;
            case 'n':
                out += '\n';
                continue;
            case 'r':
                out += '\r';
                continue;
            case 't':
                out += '\t';
                continue;
            case 'u':
                break;
            default:
                Fail(pos - 2, "an unknown escape in a string");
                return false;
        }
        const auto hex4 = [&](std::size_t at, std::uint32_t& v) {
            if (at + 4 > text.size()) return false;
            v = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const int d = HexDigit(text[at + i]);
                if (d < 0) return false;
                v = v * 16 + static_cast<std::uint32_t>(d);
            }
            return true;
        };
        std::uint32_t cp = 0;
        if (!hex4(pos, cp)) {
            Fail(pos - 2, "\\u needs four hex digits");
            return false;
        }
        // From here on the escape's backslash is at pos - 6, which the surrogate errors report.
        pos += 4;
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Fail(pos - 6, "a lone low surrogate");
            return false;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (pos + 2 > text.size() || text[pos] != '\\' || text[pos + 1] != 'u' ||
                !hex4(pos + 2, low) || low < 0xDC00 || low > 0xDFFF) {
                Fail(pos - 6, "a high surrogate without its low half");
                return false;
            }
            pos += 6;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
    }
    Fail(start, "a string that never ends");
    return false;
}

// Checks the JSON spelling by hand before converting, because std::from_chars would also take
// forms such as 007.
bool JsonSlices::ReadNumber(Json& out) {
    const std::size_t start = pos;
    std::size_t p = pos;
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    if (text[p] == '-') ++p;
    if (!digit(p)) {
        Fail(start, "a number needs a digit");
        return false;
    }
    // A leading zero stands alone: in "012" the number ends after the 0 and the 1 fails as the
    // next token.
    if (text[p] == '0') {
        ++p;
    } else {
        while (digit(p)) ++p;
    }
    bool integer = true;
    if (p < text.size() && text[p] == '.') {
        integer = false;
        ++p;
        if (!digit(p)) {
            Fail(start, "a number needs digits after '.'");
            return false;
        }
        while (digit(p)) ++p;
    }
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        integer = false;
        ++p;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
        if (!digit(p)) {
            Fail(start, "a number needs digits in its exponent");
            return false;
        }
        while (digit(p)) ++p;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + p;
    pos = p;
    // As Json::parse: whole numbers keep their integer kind while they fit.
    if (integer) {
        // Negative whole numbers are stored as signed and the rest as unsigned. One that overflows
        // its type, such as 18446744073709551616, falls through and is read as a double.
        if (*first == '-') {
            std::int64_t v = 0;
            if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last) {
                out = v;
                return true;
            }
        } else {
            std::uint64_t v = 0;
            if (auto r = std::from_chars(first, last, v); r.ec == std::errc() && r.ptr == last) {
                out = v;
                return true;
            }
        }
    }
    double d = 0;
    const auto r = FromChars(first, last, d);
    if (r.ec == std::errc::result_out_of_range) {
        // As Json::parse: too small reads as zero, too large is refused.
        const char* e = first;
        while (e < last && *e != 'e' && *e != 'E') ++e;
        if (!(e + 1 < last && e[1] == '-')) {
            Fail(start, "number overflow");
            return false;
        }
        d = *first == '-' ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != last) {
        Fail(start, "not a number");
        return false;
    }
    out = d;
    return true;
}

}  // namespace engine
