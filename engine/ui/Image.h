// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteField.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };
SPOT_ENUM_FIELD(ImageType)
SPOT_ENUM_FIELD(FillMethod)

// A sprite (or a plain colour when it has none) filling the object's rectangle.
//   Simple   the whole sprite stretched over the rect (or fitted, with preserveAspect; or in
//            its own shape covering the rect, with cropToFill)
//   Sliced   nine-slice: the sprite's borders keep their size, the middle stretches
//   Filled   only the `fillAmount` fraction (0..1) of the rect along `fillMethod`, from the
//            left/bottom (fillOrigin 0) or right/top (fillOrigin 1) edge; the time bar
class Image : public Graphic {
    SPOT_COMPONENT(Image)
public:
    std::shared_ptr<const Sprite> sprite;  // scene: the sprite's name in the SpriteLibrary
    ImageType type = ImageType::Simple;    // scene field "imageType"
    bool preserveAspect = false;
    // Simple: the sprite in its own shape, as large as covers the rect; what runs over is
    // cropped about the middle of `cropKeep`. `cropKeep` (fractions of the sprite, x from its
    // left, y from its bottom; none when of no size) is never cropped: the sprite shrinks until
    // it fits, and the sprite's edge rows or columns stretch over what it then leaves bare.
    bool cropToFill = false;
    engine::Rect cropKeep;
    bool fillCenter = true;  // sliced: draw the middle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    // Shown instead of `sprite` while set (a button's sprite swap). Not saved.
    std::shared_ptr<const Sprite> overrideSprite;

    const std::shared_ptr<const Sprite>& ActiveSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }
    // Sets the rect's size to the sprite's natural size.
    void SetNativeSize();

    void Render(DrawList& list, const GraphicContext& ctx) override;
    Vec2 PreferredSize() const override;

    // Operations by name.
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }
    void SetSpriteByName(std::string name);  // through the SpriteLibrary; unknown names are logged
};

}  // namespace engine
