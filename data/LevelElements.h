// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spotfive {

// Splits an XML document, handed over in pieces of any size, into its outermost elements of
// one name (the catalogue's "level" elements, at any depth), each as its own text, so that a
// catalogue of any length is read a level at a time rather than held whole. It follows only the
// document's markup (tags and their quoted values, comments, CDATA, processing instructions,
// the doctype): the elements themselves are for an XML parser. A document whose tags do not
// match or that ends inside markup is refused, with the offset where it went wrong.
class LevelElements {
public:
    // `element`: the element's whole text; `offset`: where it starts in the document.
    using Found = std::function<void(std::string_view element, std::size_t offset)>;

    LevelElements(std::string name, Found found) : name(std::move(name)), found(std::move(found)) {}

    // False once the document is known to be malformed (Error says why; later pieces are
    // ignored).
    bool Feed(std::string_view piece);
    // The end of the document: false when it is malformed or has no element at all.
    bool Finish();
    const std::string& Error() const { return error; }
    std::size_t ErrorOffset() const { return errorOffset; }

private:
    // Steps over the markup in `buffer` from `pos` as far as it is complete.
    void Scan();
    void Fail(std::size_t at, std::string why);

    std::string name;
    Found found;
    std::string buffer;             // the text not yet passed over, from document offset `base`
    std::size_t base = 0;           // document offset of buffer[0]
    std::size_t pos = 0;            // scan position in buffer
    std::vector<std::string> open;  // names of the open elements, outermost first
    bool inside = false;            // within one of the elements sought
    std::size_t insideFrom = 0;     // its start, in buffer
    std::size_t insideDepth = 0;    // open.size() with it open
    bool anyElement = false;
    std::string error;
    std::size_t errorOffset = 0;
};

}  // namespace spotfive
