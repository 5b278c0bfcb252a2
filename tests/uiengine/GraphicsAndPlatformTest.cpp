// SPDX-License-Identifier: GPL-3.0-or-later
// Images (sprites by name, sliced, filled, aspect), texts measured through font metrics, the
// null platform's font metrics and renderer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/media/ImageCodec.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/uiengine/UiWorld.h"

using engine::DrawQuad;
using engine::Vec2;
using uitest::Quads;
using uitest::UiWorld;

namespace {

// A 100 x 50 texture with a 40 x 20 sprite at (10, 5), 9-slice borders of 4.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name = "panel") {
    auto s = std::make_shared<engine::Sprite>();
    s->texture = std::make_shared<engine::Texture>(100, 50);
    s->x = 10;
    s->y = 5;
    s->w = 40;
    s->h = 20;
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 4;
    s->name = name;
    return s;
}

TEST(Images, SimpleSpriteMapsItsRegionOntoTheRect) {
    UiWorld w;
    auto& img = w.Panel("pic", {0, 0}, {200, 100});
    img.sprite = MakeSprite();
    w.Tick();
    auto quads = Quads(w.renderer.Last());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->texture, img.sprite->texture);
    EXPECT_EQ(quads[0]->uv[1], (Vec2{0.1f, 0.1f}));  // upper-left: (10, 5) of 100 x 50
    EXPECT_EQ(quads[0]->uv[3], (Vec2{0.5f, 0.5f}));  // lower-right: (50, 25)
    EXPECT_EQ(img.PreferredSize(), (Vec2{40, 20}));
    img.SetNativeSize();
    EXPECT_EQ(img.Object().rect.Size(), (Vec2{40, 20}));
}

TEST(Images, PreserveAspectFitsTheSpriteInsideTheRect) {
    UiWorld w;
    auto& img = w.Panel("pic", {0, 0}, {200, 200});
    img.sprite = MakeSprite();  // 2:1
    img.preserveAspect = true;
    w.Tick();
    const DrawQuad* q = Quads(w.renderer.Last()).at(0);
    EXPECT_NEAR(q->corners[2].x - q->corners[0].x, 200.f, 1e-3f);
    EXPECT_NEAR(q->corners[2].y - q->corners[0].y, 100.f, 1e-3f);
    EXPECT_NEAR((q->corners[0].y + q->corners[2].y) * 0.5f, 640.f, 1e-3f);
}

// Crop to fill: the picture covers its rect in its own shape; the part it keeps stays whole,
// and where that leaves the rect bare the picture's edge texels stretch over it. Every piece
// lies on whole texels.
TEST(Images, CropToFillCoversTheRectInTheSpritesShape) {
    struct Case {
        const char* what;
        Vec2 size;
        bool keeps;
        int quads;
        Vec2 texels;  // the main piece's crop
        Vec2 middle;  // its centre, texels from the sprite's top-left
    };
    // The sprite is 720 x 1280; it keeps a band 680 x 256 texels whose centre lies 512 texels
    // below its top (the game's name on a splash picture).
    const Case cases[] = {
        {"its own shape", {360, 640}, true, 1, {720, 1280}, {360, 640}},
        {"landscape: a band about the kept part", {1280, 720}, true, 1, {720, 405}, {360, 512}},
        {"very wide: the kept part whole, edge columns at the sides",
         {2000, 500},
         true,
         3,
         {720, 256},
         {360, 512}},
        {"very tall: the kept part whole, edge rows above and below",
         {500, 2000},
         true,
         3,
         {680, 1280},
         {360, 640}},
        {"very tall keeping nothing: the sides cropped",
         {500, 2000},
         false,
         1,
         {320, 1280},
         {360, 640}},
    };
    for (const Case& c : cases) {
        UiWorld w;
        auto& img = w.Panel("pic", {0, 0}, c.size);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = std::make_shared<engine::Texture>(720, 1280);
        sprite->w = 720;
        sprite->h = 1280;
        img.sprite = sprite;
        img.cropToFill = true;
        if (c.keeps) img.cropKeep = {20.f / 720, 640.f / 1280, 680.f / 720, 256.f / 1280};
        w.Tick();
        auto quads = Quads(w.renderer.Last());
        ASSERT_EQ(quads.size(), static_cast<std::size_t>(c.quads)) << c.what;
        float area = 0, left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const DrawQuad* q : quads) {
            area += (q->corners[2].x - q->corners[0].x) * (q->corners[2].y - q->corners[0].y);
            left = std::min(left, q->corners[0].x);
            right = std::max(right, q->corners[2].x);
            bottom = std::min(bottom, q->corners[0].y);
            top = std::max(top, q->corners[2].y);
            for (const Vec2& uv : q->uv) {
                EXPECT_NEAR(uv.x * 720, std::round(uv.x * 720), 1e-2f) << c.what;
                EXPECT_NEAR(uv.y * 1280, std::round(uv.y * 1280), 1e-2f) << c.what;
            }
        }
        EXPECT_NEAR(area, c.size.x * c.size.y, c.size.x * c.size.y * 1e-4f) << c.what;
        EXPECT_NEAR(right - left, c.size.x, 0.01f) << c.what;
        EXPECT_NEAR(top - bottom, c.size.y, 0.01f) << c.what;
        const DrawQuad& main = *quads[0];
        const Vec2 crop{(main.uv[3].x - main.uv[0].x) * 720, (main.uv[0].y - main.uv[1].y) * 1280};
        EXPECT_NEAR(crop.x, c.texels.x, 1.f) << c.what;
        EXPECT_NEAR(crop.y, c.texels.y, 1.f) << c.what;
        EXPECT_NEAR((main.uv[0].x + main.uv[3].x) * 360, c.middle.x, 1.f) << c.what;
        EXPECT_NEAR((main.uv[0].y + main.uv[1].y) * 640, c.middle.y, 1.f) << c.what;
        // The main piece is drawn in the sprite's shape.
        const float w_ = main.corners[2].x - main.corners[0].x;
        const float h_ = main.corners[2].y - main.corners[0].y;
        EXPECT_NEAR(w_ / h_, crop.x / crop.y, 0.01f * crop.x / crop.y) << c.what;
        // Bands are one texel of the edge, stretched.
        for (std::size_t i = 1; i < quads.size(); ++i) {
            const DrawQuad& b = *quads[i];
            const float texels =
                std::min((b.uv[3].x - b.uv[0].x) * 720, (b.uv[0].y - b.uv[1].y) * 1280);
            EXPECT_NEAR(texels, 1.f, 1e-3f) << c.what << ", band " << i;
        }
    }
}

TEST(Images, SlicedKeepsItsBordersAndFilledShowsAFraction) {
    UiWorld w;
    auto& sliced = w.Panel("sliced", {0, 0}, {200, 100});
    sliced.sprite = MakeSprite();
    sliced.type = engine::ImageType::Sliced;
    auto& bar = w.Panel("bar", {0, 300}, {400, 20});
    bar.type = engine::ImageType::Filled;
    bar.fillAmount = 0.25f;
    auto& rightBar = w.Panel("rightBar", {0, 400}, {400, 20});
    rightBar.sprite = MakeSprite();
    rightBar.type = engine::ImageType::Filled;
    rightBar.fillOrigin = 1;
    rightBar.fillAmount = 0.5f;
    auto& empty = w.Panel("empty", {0, 500}, {400, 20});
    empty.type = engine::ImageType::Filled;
    empty.fillAmount = 0;
    w.Tick();
    auto quads = Quads(w.renderer.Last());
    ASSERT_EQ(quads.size(), 9u + 1u + 1u);
    // Lower-left corner piece: 4 x 4 units, the sprite's 4 x 4 pixel corner.
    EXPECT_NEAR(quads[0]->corners[2].x - quads[0]->corners[0].x, 4.f, 1e-3f);
    EXPECT_NEAR(quads[0]->corners[2].y - quads[0]->corners[0].y, 4.f, 1e-3f);
    EXPECT_NEAR(quads[0]->uv[0].x, 0.10f, 1e-5f);
    EXPECT_NEAR(quads[0]->uv[0].y, 0.50f, 1e-5f);
    // The middle piece stretches.
    EXPECT_NEAR(quads[4]->corners[2].x - quads[4]->corners[0].x, 192.f, 1e-3f);
    // The time bar: a quarter from the left.
    EXPECT_NEAR(quads[9]->corners[0].x, 160.f, 1e-3f);
    EXPECT_NEAR(quads[9]->corners[2].x, 260.f, 1e-3f);
    // Half from the right, with the right half of the sprite.
    EXPECT_NEAR(quads[10]->corners[0].x, 360.f, 1e-3f);
    EXPECT_NEAR(quads[10]->uv[1].x, 0.3f, 1e-5f);
    EXPECT_NEAR(quads[10]->uv[2].x, 0.5f, 1e-5f);
}

TEST(Images, SpritesComeFromTheLibraryByNameAndCopiesKeepCodeMadeSprites) {
    UiWorld w;
    engine::SpriteLibrary library([](std::string_view) { return std::nullopt; }, w.engine.log);
    library.Add(*MakeSprite("medal_gold"));
    w.engine.services.Provide(&library);
    auto doc = engine::Json::parse(R"({"objects":[
        {"name":"medal","components":[{"type":"Image","sprite":"medal_gold","color":"#FF000080"}]},
        {"name":"missing","components":[{"type":"Image","sprite":"medal_tin"}]},
        {"name":"none","components":[{"type":"Image","sprite":null}]}]})");
    w.engine.BuildFromJson(doc, "medals", w.canvasObject);
    auto* medal = w.engine.Find("/Canvas/medal")->GetComponent<engine::Image>();
    ASSERT_TRUE(medal->sprite);
    EXPECT_EQ(medal->sprite->name, "medal_gold");
    EXPECT_NEAR(medal->color.a, 128 / 255.f, 1e-3f);
    // An unknown name is logged naming the scene, object and field, and shows a placeholder.
    EXPECT_TRUE(w.engine.log.Contains("medal_tin"));
    EXPECT_TRUE(w.engine.log.Contains("/Canvas/missing"));
    EXPECT_TRUE(w.engine.Find("/Canvas/missing")->GetComponent<engine::Image>()->sprite);
    EXPECT_FALSE(w.engine.Find("/Canvas/none")->GetComponent<engine::Image>()->sprite);

    // A sprite made in code (a level picture) survives copying a template.
    auto picture = MakeSprite("level_picture_a");
    medal->sprite = picture;
    engine::SceneObject& copy = w.engine.Instantiate(medal->Object(), w.canvasObject);
    EXPECT_EQ(copy.GetComponent<engine::Image>()->sprite, picture);
    medal->SetSpriteByName("medal_gold");
    EXPECT_EQ(medal->sprite->name, "medal_gold");
}

// Copies keep the very sprite however many are made, also once sprites made in code come and go
// (a new one may take a gone one's address).
TEST(Images, ManyCopiesAndSpritesThatComeAndGoKeepTheirOwnSprites) {
    UiWorld w;
    auto& image = w.Box("slot", {0, 0}, {10, 10}).AddComponent<engine::Image>();
    engine::SceneObject& original = image.Object();
    auto shared = MakeSprite("slot_face");
    image.sprite = shared;
    engine::SceneObject& grid = w.Box("grid", {0, 0}, {10, 10});
    for (int i = 0; i < 3000; ++i) {
        engine::SceneObject& copy = w.engine.Instantiate(original, &grid);
        ASSERT_EQ(copy.GetComponent<engine::Image>()->sprite, shared) << "copy " << i;
    }
    for (int round = 0; round < 1200; ++round) {
        auto picture = MakeSprite(("picture_" + std::to_string(round)).c_str());
        image.sprite = picture;
        engine::SceneObject& copy = w.engine.Instantiate(original, &grid);
        ASSERT_EQ(copy.GetComponent<engine::Image>()->sprite, picture) << "round " << round;
        w.engine.Destroy(copy);
        image.sprite.reset();
    }
}

TEST(Texts, PreferredSizeComesFromTheFontMetrics) {
    UiWorld w;
    auto& t = w.Box("label", {0, 0}, {100, 40}).AddComponent<engine::Text>();
    t.fontSize = 20;  // 10 units per code point, lines of 24
    t.text = "abc def ghi";
    t.wrap = false;
    EXPECT_EQ(t.PreferredSize(), (Vec2{110, 24}));
    t.wrap = true;  // 10 code points fit a line
    EXPECT_EQ(t.PreferredSize(), (Vec2{110, 48}));
    w.engine.services.Remove<engine::FontMetrics>();
    EXPECT_EQ(t.PreferredSize(), (Vec2{}));
}

TEST(NullFontMetrics, CountsCodePointsAndWraps) {
    engine::NullFontMetrics m;  // 0.5 * size per code point, lines of 1.2 * size
    struct Case {
        const char* text;
        float wrap;
        Vec2 size;  // at font size 10
    } cases[] = {
        {"hello", 0, {25, 12}},          {"héllo", 0, {25, 12}},
        {"привет", 0, {30, 12}},         {"你好世界", 0, {20, 12}},
        {"aaa bbb ccc", 35, {35, 24}},  // 7 code points a line: "aaa bbb" / "ccc"
        {"aaaaaaaaaa", 25, {25, 24}},   // a long word breaks between code points
        {"one\ntwo words", 0, {45, 24}}, {"", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 got = m.Measure(c.text, "", 10, c.wrap);
        EXPECT_NEAR(got.x, c.size.x, 1e-4f) << c.text;
        EXPECT_NEAR(got.y, c.size.y, 1e-4f) << c.text;
    }
    EXPECT_EQ(engine::NullFontMetrics::CountCodePoints("日本語 ok"), 6);
}

TEST(NullRenderer, KeepsTheLastListAndRasterisesIt) {
    UiWorld w(40, 40);
    w.canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    engine::SceneObject& bg = w.canvasObject->AddChild("bg");
    bg.rect.Stretch();
    bg.AddComponent<engine::Image>().color = {0, 0, 1, 1};
    engine::SceneObject& clip = w.Box("clip", {-10, 0}, {20, 40});  // left half of the screen
    clip.AddComponent<engine::RectMask>();
    w.Panel(clip, "red", {10, 0}, {20, 20}).color = {1, 0, 0, 1};  // centred: half clipped
    w.Tick(2);
    EXPECT_EQ(w.renderer.FrameCount(), 2u);
    EXPECT_EQ(w.renderer.Last().commands.size(), w.Ui().LastDrawList().commands.size());
    const auto px = w.renderer.Rasterize();
    auto at = [&](int x, int yUp) {
        const std::size_t i = (static_cast<std::size_t>(39 - yUp) * 40 + x) * 4;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };
    EXPECT_EQ(at(15, 20), (std::vector<int>{255, 0, 0}));  // inside the red square and the clip
    EXPECT_EQ(at(25, 20), (std::vector<int>{0, 0, 255}));  // red square, but clipped away
    EXPECT_EQ(at(2, 2), (std::vector<int>{0, 0, 255}));

    const auto path = std::filesystem::temp_directory_path() / "uiengine_shot.png";
    ASSERT_TRUE(w.renderer.SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto decoded = engine::ImageCodec::Decode(bytes);
    EXPECT_EQ(decoded.width, 40);
    EXPECT_EQ(decoded.pixels[(static_cast<std::size_t>(39 - 20) * 40 + 15) * 4], 255);
    std::filesystem::remove(path);
    EXPECT_FALSE(w.renderer.SaveScreenshot("/nonexistent-dir/x.png"));
}

// A screenshot that cannot be written is never reported as written: not onto a FIFO, a device
// or a folder (which a rename replaced, and as root /dev/full), not on a full disk (where the
// last bytes failed at the close, which nothing looked at), and nothing is left beside it.
TEST(NullRenderer, AScreenshotThatCannotBeWrittenIsRefusedAndLeavesNothing) {
    UiWorld w(40, 40);
    w.Tick();
    const auto dir = std::filesystem::temp_directory_path() / "uiengine_shot_targets";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "stale.png.part").c_str(), 0600), 0);
    // A device of its own (the null device's numbers; root may make one): never the machine's,
    // which a renderer that replaces its target would take away from every process.
    std::vector<std::filesystem::path> targets = {dir / "fifo.png", dir / "folder.png",
                                                  dir / "stale.png"};
    if (mknod((dir / "device.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets.push_back(dir / "device.png");
    for (const std::filesystem::path& target : targets) {
        SCOPED_TRACE(target.string());
        const auto before = std::filesystem::status(target).type();
        EXPECT_FALSE(w.renderer.SaveScreenshot(target.string()));
        EXPECT_EQ(std::filesystem::status(target).type(), before);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "stale.png.part")) << "not opened, not removed";

    // A full disk: no file of this process may grow.
    const auto full = dir / "full.png";
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const bool written = w.renderer.SaveScreenshot(full.string());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(full));
    EXPECT_FALSE(std::filesystem::exists(full.string() + ".part"));
    EXPECT_TRUE(w.renderer.SaveScreenshot(full.string())) << "once there is room";
    std::filesystem::remove_all(dir);
}

}  // namespace
