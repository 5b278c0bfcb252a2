#include "engine/ui/GridLayout.h"

namespace engine {

void GridLayout::Describe(TypeInfo<GridLayout>& type) {
    type.Field("padding", &GridLayout::padding)
        .Field("spacing", &GridLayout::spacing)
        .Field("cellSize", &GridLayout::cellSize)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("startAxis", &GridLayout::startAxis)
        .Field("childAlignment", &GridLayout::childAlignment)
        .Field("constraint", &GridLayout::constraint)
        .Field("constraintCount", &GridLayout::constraintCount)
        .Field("fitContent", &GridLayout::fitContent)
        .Op("SetDirty", &GridLayout::SetDirty);
}

void FieldCodec<Padding>::Read(Padding&, const Json&, LoadContext&) {}
Json FieldCodec<Padding>::Write(const Padding& v, SaveContext&) {
    return Json::array({v.left, v.right, v.top, v.bottom});
}

Vec2 GridLayout::PreferredSize(int) const { return {}; }
Vec2 GridLayout::Apply(Vec2 ownSize) { return ownSize; }
bool GridLayout::CellRange(const engine::Rect&, std::size_t&, std::size_t&) const { return false; }

}  // namespace engine
