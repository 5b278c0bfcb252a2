// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileBundle.h"

#include <cstdint>
#include <stdexcept>

namespace spotfive {
namespace {

// Turns a map of named byte strings into one flat buffer and back. Packing appends length-prefixed
// parts in the map's order, so equal maps give equal bytes. Unpacking moves a bounds-checked
// cursor over the buffer and throws at the first part that does not fit.
constexpr std::string_view kMagic = "SPB1";

void PutLength(std::string& out, std::size_t n) {
    if (n > UINT32_MAX) throw std::runtime_error("a bundle's part is larger than 4 GB");
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    std::string_view Take(std::size_t n, const char* what) {
        // Subtracting cannot wrap, since at never passes the size; at + n could overflow for a
        // huge n.
        if (bytes.size() - at < n)
            throw std::runtime_error(std::string("the bundle ends inside ") + what + " (byte " +
                                     std::to_string(at) + " of " + std::to_string(bytes.size()) +
                                     ")");
        const std::string_view part = bytes.substr(at, n);
        at += n;
        return part;
    }
    std::size_t Length(const char* what) {
        const std::string_view raw = Take(4, what);
        std::size_t n = 0;
        // Goes from the last byte to the first: 2C 01 00 00 gives 1, then 1 * 256 + 44 = 300. The
        // unsigned cast keeps bytes from 0x80 up from sign-extending over the higher bits.
        for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<unsigned char>(raw[i]);
        return n;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;
    std::size_t at = 0;
};

}  // namespace

std::string PackBundle(const FileBundle& bundle) {
    std::string out(kMagic);
    PutLength(out, bundle.size());
    for (const auto& [name, data] : bundle) {
        PutLength(out, name.size());
        out += name;
        PutLength(out, data.size());
        out += data;
    }
    return out;
}

FileBundle UnpackBundle(std::string_view bytes) {
    Reader in(bytes);
    if (in.Take(kMagic.size(), "its mark") != kMagic)
        throw std::runtime_error("not a bundle (it does not start with SPB1)");
    const std::size_t count = in.Length("its count");
    FileBundle bundle;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(in.Take(in.Length("a name's length"), "a name"));
        std::string data(in.Take(in.Length("a part's length"), "a part"));
        // Without this check emplace would silently keep the first part and drop the second.
        if (bundle.count(name)) throw std::runtime_error("the bundle has two parts " + name);
        bundle.emplace(std::move(name), std::move(data));
    }
    if (!in.AtEnd()) throw std::runtime_error("the bundle goes on past its last part");
    return bundle;
}

}  // namespace spotfive
