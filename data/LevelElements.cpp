// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/LevelElements.h"

#include <cstring>

namespace spotfive {

namespace {

// Cuts the sought elements out of a document that arrives in pieces. Feed appends a piece and runs
// Scan, which steps from one '<' to the next, keeps the stack of open element names and hands each
// finished outermost match to the callback. Markup that is still incomplete leaves the scan
// position at its '<', so the next piece retries it from there. Finish must come after the last
// piece, since only then do leftover markup or open elements count as errors. The first error
// stops everything after it.
constexpr std::size_t kNone = std::string::npos;

bool NameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The end (one past the '>') of a tag or doctype starting at `from`, stepping over quoted
// values (and, for a doctype, its bracketed internal subset); kNone when it is not all there.
std::size_t TagEnd(const std::string& s, std::size_t from, bool doctype) {
    // Counts the brackets of a doctype's internal subset: in <!DOCTYPE a [<!ELEMENT a ANY>]> the
    // first '>' is met at depth 1 and passed over, and the last one ends the doctype.
    int brackets = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = s.find(c, i + 1);
            if (close == kNone) return kNone;
            // The loop's own increment then steps past the closing quote, so a '>' inside a value
            // never ends the tag.
            i = close;
        } else if (doctype && c == '[') {
            ++brackets;
        } else if (doctype && c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return kNone;
}

}  // namespace

void LevelElements::Fail(std::size_t at, std::string why) {
    // The first error wins. The offset is turned into a document offset here, while base still
    // matches the buffer: base 4096 and at 10 give 4106.
    if (!error.empty()) return;
    error = std::move(why);
    errorOffset = base + at;
}

bool LevelElements::Feed(std::string_view piece) {
    if (!error.empty()) return false;
    buffer.append(piece);
    Scan();
    // What was passed over goes, but for an element being gathered.
    const std::size_t keep = inside ? insideFrom : pos;
    // All positions into the buffer move together with the erased front; base grows by the same
    // amount, so base + pos still names the same place in the document.
    if (keep > 0) {
        buffer.erase(0, keep);
        base += keep;
        pos -= keep;
        if (inside) insideFrom = 0;
    }
    return error.empty();
}

void LevelElements::Scan() {
    while (error.empty()) {
        const std::size_t lt = buffer.find('<', pos);
        if (lt == kNone) {
            pos = buffer.size();
            return;
        }
        pos = lt;
        auto starts = [&](const char* text) {
            return buffer.compare(lt, std::strlen(text), text) == 0;
        };
        // Enough of the markup to tell its kind.
        if (buffer.size() - lt < 9 &&
            buffer.compare(lt, buffer.size() - lt,
                           std::string_view("<![CDATA[").substr(0, buffer.size() - lt)) == 0)
            return;
        // Four bytes are needed to tell "<!--" from other markup. A three-byte tag such as <a>
        // waits too, which costs nothing: its end tag must still follow.
        if (buffer.size() - lt < 4) return;
        std::size_t end = kNone;
        if (starts("<!--")) {
            const std::size_t close = buffer.find("-->", lt + 4);
            if (close == kNone) return;
            end = close + 3;
        } else if (starts("<![CDATA[")) {
            const std::size_t close = buffer.find("]]>", lt + 9);
            if (close == kNone) return;
            end = close + 3;
        } else if (starts("<?")) {
            const std::size_t close = buffer.find("?>", lt + 2);
            if (close == kNone) return;
            end = close + 2;
        } else if (starts("<!")) {
            end = TagEnd(buffer, lt + 2, true);
            if (end == kNone) return;
        } else if (starts("</")) {
            end = TagEnd(buffer, lt + 2, false);
            if (end == kNone) return;
            std::size_t n = lt + 2;
            while (n < end - 1 && !NameEnd(buffer[n])) ++n;
            const std::string_view tag(buffer.data() + lt + 2, n - lt - 2);
            if (open.empty() || open.back() != tag) {
                Fail(lt, "the end tag </" + std::string(tag) + "> matches no open element");
                return;
            }
            open.pop_back();
            // The stack was just popped, hence the + 1. For a sought element nested in another of
            // the same name, the outer one has depth 1; the inner end tag leaves 1 open, and 1 + 1
            // is not 1, so only the outer end tag reports.
            if (inside && open.size() + 1 == insideDepth) {
                inside = false;
                // The view points into the buffer, which Feed trims afterwards, so the callback
                // must copy whatever it wants to keep.
                found(std::string_view(buffer.data() + insideFrom, end - insideFrom),
                      base + insideFrom);
            }
        } else {
            end = TagEnd(buffer, lt + 1, false);
            if (end == kNone) return;
            std::size_t n = lt + 1;
            while (n < end - 1 && !NameEnd(buffer[n])) ++n;
            const std::string_view tag(buffer.data() + lt + 1, n - lt - 1);
            if (tag.empty()) {
                Fail(lt, "a tag without a name");
                return;
            }
            anyElement = true;
            // end is one past the '>', so end - 2 is the character before it. A self-closing
            // element is reported at once and never goes on the stack.
            const bool empty = buffer[end - 2] == '/';
            const bool sought = !inside && tag == name;
            if (empty) {
                if (sought) found(std::string_view(buffer.data() + lt, end - lt), base + lt);
            } else {
                open.emplace_back(tag);
                if (sought) {
                    inside = true;
                    insideFrom = lt;
                    insideDepth = open.size();
                }
            }
        }
        pos = end;
    }
}

bool LevelElements::Finish() {
    if (!error.empty()) return false;
    // Scan leaves pos at the end of the text unless some markup was incomplete, so a '<' from pos
    // onwards means a cut-off tag, comment or the like.
    if (buffer.find('<', pos) != kNone)
        Fail(buffer.find('<', pos), "the document ends inside markup");
    else if (!open.empty())
        Fail(buffer.size(), "the element <" + open.back() + "> is not closed");
    else if (!anyElement)
        Fail(0, "no document element found");
    return error.empty();
}

}  // namespace spotfive
