#include "platform/null/NullRenderer.h"

namespace engine {

void NullRenderer::Draw(const DrawList& list) {
    last = list;
    ++frames;
}

std::vector<std::uint8_t> NullRenderer::Rasterize() const {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0);
}

bool NullRenderer::SaveScreenshot(const std::string&) { return false; }

}  // namespace engine
