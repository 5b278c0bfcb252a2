// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;

namespace {

constexpr int kW = 120, kH = 200;

struct Rgba {
    int r, g, b, a;
};

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        std::string error;
        window = SdlWindow::OpenOffscreen(kW, kH, error);
        ASSERT_TRUE(window) << error;
        fonts = std::make_unique<FontLibrary>(log);
        renderer = std::make_unique<SdlRenderer>(*window, *fonts, log);
    }

    // Pixel at screen point (x, y), y up like the game's screen.
    Rgba At(int x, int y) {
        if (pixels.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(renderer->ReadPixels(w, h, pixels));
            EXPECT_EQ(w, kW);
            EXPECT_EQ(h, kH);
        }
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    void Draw(const DrawList& list) {
        pixels.clear();
        renderer->Draw(list);
    }
    static DrawQuad Quad(Rect r, Color c, std::shared_ptr<const Texture> t = nullptr) {
        DrawQuad q;
        q.texture = std::move(t);
        q.corners[0] = {r.XMin(), r.YMin()};
        q.corners[1] = {r.XMin(), r.YMax()};
        q.corners[2] = {r.XMax(), r.YMax()};
        q.corners[3] = {r.XMax(), r.YMin()};
        q.color = c;
        return q;
    }
    static std::shared_ptr<Texture> Solid(int w, int h, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b) {
        auto t = std::make_shared<Texture>(w, h);
        std::vector<std::uint8_t> px;
        for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, 255});
        t->SetPixels(w, h, px);
        return t;
    }

    Log log;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

void ExpectColor(Rgba got, Rgba want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

TEST_F(RendererTest, ColouredQuadLandsWhereTheScreenSaysWithYUp) {
    DrawList list;
    list.background = Color(0, 0, 1, 1);
    list.commands.push_back(Quad({10, 10, 40, 30}, Color(1, 0, 0, 1)));
    Draw(list);
    ExpectColor(At(30, 25), {255, 0, 0, 255}, 0, "inside");
    ExpectColor(At(11, 11), {255, 0, 0, 255}, 0, "just inside the lower-left corner");
    ExpectColor(At(30, 45), {0, 0, 255, 255}, 0, "above: background");
    ExpectColor(At(30, 5), {0, 0, 255, 255}, 0, "below: background");
    ExpectColor(At(kW - 1, kH - 1), {0, 0, 255, 255}, 0, "the top right is background");
}

TEST_F(RendererTest, TintAndAlphaBlendOverWhatIsBehind) {
    DrawList list;
    list.background = Color(0, 0, 0, 1);
    list.commands.push_back(Quad({0, 0, 60, 60}, Color(1, 1, 1, 0.5f)));
    list.commands.push_back(Quad({60, 0, 60, 60}, Color(0.5f, 1, 1, 1), Solid(4, 4, 200, 100, 50)));
    Draw(list);
    ExpectColor(At(30, 30), {128, 128, 128, 255}, 2, "half white over black");
    ExpectColor(At(90, 30), {100, 100, 50, 255}, 2, "texture tinted");
}

// Upright quads and turned ones take different paths; a tint of one never leaks to the other.
TEST_F(RendererTest, TintsStayWithTheirQuadAcrossUprightAndTurnedQuads) {
    auto picture = Solid(4, 4, 200, 100, 50);
    DrawList list;
    list.commands.push_back(Quad({0, 0, 40, 40}, Color(0.5f, 0.5f, 0.5f, 1), picture));
    DrawQuad turned = Quad({60, 60, 40, 40}, Color::White(), picture);
    turned.corners[1].x += 1.f;  // slightly sheared: drawn as triangles
    turned.corners[2].x += 1.f;
    list.commands.push_back(turned);
    list.commands.push_back(Quad({0, 100, 40, 40}, Color(1, 1, 1, 1), picture));
    Draw(list);
    ExpectColor(At(20, 20), {100, 50, 25, 255}, 2, "half tint");
    ExpectColor(At(80, 80), {200, 100, 50, 255}, 2, "turned quad untinted");
    ExpectColor(At(20, 120), {200, 100, 50, 255}, 2, "upright quad untinted");
}

// A crop of a picture (uv inside the texture), at whole texels and between them.
TEST_F(RendererTest, UvCropsShowTheirPartOfThePicture) {
    auto picture = std::make_shared<Texture>(4, 1);
    picture->SetPixels(4, 1,
                       std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                                 255, 255, 255, 255});
    DrawList list;
    DrawQuad right = Quad({0, 0, 40, 40}, Color::White(), picture);  // texels 2..3: blue, white
    for (Vec2& uv : right.uv) uv.x = uv.x * 0.5f + 0.5f;
    list.commands.push_back(right);
    DrawQuad between = Quad({60, 0, 40, 40}, Color::White(), picture);  // 1.5 .. 2.5 texels
    for (Vec2& uv : between.uv) uv.x = uv.x * 0.25f + 0.375f;
    list.commands.push_back(between);
    Draw(list);
    ExpectColor(At(5, 20), {0, 0, 255, 255}, 40, "left half of the crop");
    ExpectColor(At(35, 20), {255, 255, 255, 255}, 40, "right half of the crop");
    const Rgba mid = At(80, 20);
    EXPECT_LT(mid.r, 60) << "no red from texel 0";
    EXPECT_GT(mid.g + mid.b, 150) << "green and blue texels meet here";
}

TEST_F(RendererTest, RotatedQuadCoversItsDiamondOnly) {
    DrawList list;
    DrawQuad q;
    const Vec2 c(60, 100);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(M_PI) * (1.5f - 0.5f * i);  // a square turned 45 degrees
        q.corners[i] = c + Vec2(std::cos(a), std::sin(a)) * 40.f;
    }
    q.color = Color(0, 1, 0, 1);
    list.commands.push_back(q);
    Draw(list);
    ExpectColor(At(60, 100), {0, 255, 0, 255}, 0, "centre");
    ExpectColor(At(60, 135), {0, 255, 0, 255}, 0, "near the top vertex");
    ExpectColor(At(33, 127), {0, 0, 0, 255}, 0, "corner of the bounding box stays clear");
}

// A picture turned by another angle keeps its texels in place and is filtered like a scaled
// one: its left half (red) lies along the quad's first edge, and where the halves meet they
// blend rather than step from one to the other.
TEST_F(RendererTest, PictureTurnedByAnyAngleKeepsItsOrientationAndSmoothEdges) {
    auto picture = std::make_shared<Texture>(8, 8);
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x < 4 ? 255 : 0), 0,
                                 static_cast<std::uint8_t>(x < 4 ? 0 : 255), 255});
    picture->SetPixels(8, 8, px);
    for (float degrees : {30.f, -50.f}) {
        const float a = degrees * static_cast<float>(M_PI) / 180.f;
        const Vec2 c(60, 100), ex = Vec2(std::cos(a), std::sin(a)) * 64.f,
                               ey = Vec2(-std::sin(a), std::cos(a)) * 64.f;
        DrawQuad q;
        q.texture = picture;
        q.color = Color::White();
        q.corners[0] = c - ex * 0.5f - ey * 0.5f;
        q.corners[1] = q.corners[0] + ey;
        q.corners[2] = q.corners[0] + ex + ey;
        q.corners[3] = q.corners[0] + ex;
        DrawList list;
        list.commands.push_back(q);
        Draw(list);
        const Vec2 red = c - ex * 0.25f, blue = c + ex * 0.25f;
        ExpectColor(At(static_cast<int>(red.x), static_cast<int>(red.y)), {255, 0, 0, 255}, 8,
                    "the left half");
        ExpectColor(At(static_cast<int>(blue.x), static_cast<int>(blue.y)), {0, 0, 255, 255}, 8,
                    "the right half");
        int blends = 0;
        for (float t = -0.05f; t <= 0.05f; t += 0.005f) {
            const Vec2 p = c + ex * t;
            const Rgba got = At(static_cast<int>(p.x), static_cast<int>(p.y));
            if (got.r > 40 && got.b > 40) ++blends;
        }
        EXPECT_GT(blends, 0) << degrees << " degrees: the halves blend where they meet";
    }
}

// A picture turned by a quarter, a half or three quarters of a turn (a bar laid on its side)
// keeps its texels in place: the texture's left half (red) follows the quad's first edge.
TEST_F(RendererTest, QuarterTurnedPictureKeepsItsOrientation) {
    auto picture = std::make_shared<Texture>(2, 1);
    picture->SetPixels(2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    struct Case {
        int quarters;     // counter-clockwise, y up
        Vec2 red, green;  // offsets from the centre where each half lands
    };
    const Case cases[] = {{0, {-10, 0}, {10, 0}},
                          {1, {0, -10}, {0, 10}},
                          {2, {10, 0}, {-10, 0}},
                          {3, {0, 10}, {0, -10}}};
    for (const Case& k : cases) {
        for (float alpha : {1.f, 0.5f}) {
            const Vec2 c(60, 100);
            DrawQuad q = Quad({40, 90, 40, 20}, Color(1, 1, 1, alpha), picture);
            const float a = static_cast<float>(M_PI) * 0.5f * k.quarters;
            for (Vec2& p : q.corners) {
                const Vec2 d = p - c;
                // Unrounded: a real turn leaves dust such as cos(pi / 2) = 6e-17.
                p = c + Vec2(d.x * std::cos(a) - d.y * std::sin(a),
                             d.x * std::sin(a) + d.y * std::cos(a));
            }
            DrawList list;
            list.background = Color(0, 0, 0, 1);
            list.commands.push_back(q);
            Draw(list);
            const std::string where =
                std::to_string(k.quarters) + " quarter turns, alpha " + std::to_string(alpha);
            const Rgba red = At(static_cast<int>(c.x + k.red.x), static_cast<int>(c.y + k.red.y));
            const Rgba green =
                At(static_cast<int>(c.x + k.green.x), static_cast<int>(c.y + k.green.y));
            EXPECT_GT(red.r, 100) << where;
            EXPECT_LT(red.g, 30) << where;
            EXPECT_GT(green.g, 100) << where;
            EXPECT_LT(green.r, 30) << where;
        }
    }
}

// The middle of a sliced sprite whose borders meet is a crop of no width: it stretches the
// one column where it stands, upright and turned, and draws nothing outside its rectangle.
TEST_F(RendererTest, CropOfNoWidthStretchesOneColumn) {
    auto picture = std::make_shared<Texture>(2, 1);
    picture->SetPixels(2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    for (int quarters : {0, 1, 3}) {
        DrawQuad q = Quad({50, 90, 20, 20}, Color::White(), picture);
        for (Vec2& uv : q.uv) uv.x = 0.5f;  // the edge between the two texels
        for (Vec2& p : q.corners) {
            const Vec2 d = p - Vec2(60, 100);
            const float a = static_cast<float>(M_PI) * 0.5f * quarters;
            p = Vec2(60, 100) +
                Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        }
        DrawList list;
        list.background = Color(0, 0, 0, 1);
        list.commands.push_back(q);
        Draw(list);
        const std::string where = std::to_string(quarters) + " quarter turns";
        const Rgba inside = At(60, 100);
        EXPECT_EQ(inside.r + inside.g > 200, true) << where << ": the column is drawn";
        for (Vec2 out : {Vec2(45, 100), Vec2(75, 100), Vec2(60, 85), Vec2(60, 115)})
            ExpectColor(At(static_cast<int>(out.x), static_cast<int>(out.y)), {0, 0, 0, 255}, 0,
                        (where + ": outside stays clear").c_str());
    }
}

// The pieces of a sliced image meet at fractional positions (a scaled panel) without a seam
// of background between them, upright and turned.
TEST_F(RendererTest, PiecesMeetingBetweenPixelsLeaveNoSeam) {
    auto picture = Solid(4, 4, 255, 255, 255);
    for (int quarters : {0, 1}) {
        DrawList list;
        list.background = Color(0, 0, 0, 1);
        for (float x0 : {10.3f, 20.7f, 31.1f}) {
            DrawQuad q = Quad({x0, 50.2f, 10.4f, 30.6f}, Color::White(), picture);
            if (quarters == 1) {  // the same pieces laid on their side about (60, 100)
                for (Vec2& p : q.corners) {
                    const Vec2 d = p - Vec2(60, 100);
                    p = Vec2(60, 100) + Vec2(-d.y, d.x);
                }
            }
            list.commands.push_back(q);
        }
        Draw(list);
        // Upright the pieces span x 10.3 .. 41.5 at y 50.2 .. 80.8; turned, x 79.2 .. 109.8 and
        // y 50.3 .. 81.5.
        for (int i = 11; i <= 40; ++i) {
            const std::string where = (quarters ? "turned, y " : "upright, x ") + std::to_string(i);
            const Rgba got = quarters ? At(95, 40 + i) : At(i, 65);
            ExpectColor(got, {255, 255, 255, 255}, 0, where.c_str());
        }
    }
}

TEST_F(RendererTest, NestedClipsIntersectAndPopRestores) {
    DrawList list;
    list.commands.push_back(DrawClipPush{{0, 0, 80, 80}});
    list.commands.push_back(DrawClipPush{{60, 60, 40, 40}});  // effective 60..80
    list.commands.push_back(Quad({0, 0, kW, kH}, Color(0, 1, 0, 1)));
    list.commands.push_back(DrawClipPop{});
    list.commands.push_back(Quad({0, 0, 20, 20}, Color(1, 0, 0, 1)));    // outer clip again
    list.commands.push_back(Quad({100, 0, 20, 20}, Color(1, 0, 0, 1)));  // outside it
    list.commands.push_back(DrawClipPop{});
    list.commands.push_back(DrawClipPop{});                                // unmatched: ignored
    list.commands.push_back(Quad({100, 180, 20, 20}, Color(0, 0, 1, 1)));  // no clip
    Draw(list);
    ExpectColor(At(70, 70), {0, 255, 0, 255}, 0, "inside both clips");
    ExpectColor(At(79, 79), {0, 255, 0, 255}, 0, "last pixel inside");
    ExpectColor(At(80, 70), {0, 0, 0, 255}, 0, "right of the inner clip");
    ExpectColor(At(70, 90), {0, 0, 0, 255}, 0, "outside the outer clip");
    ExpectColor(At(59, 70), {0, 0, 0, 255}, 0, "left of the inner clip");
    ExpectColor(At(10, 10), {255, 0, 0, 255}, 0, "after a pop the outer clip holds");
    ExpectColor(At(110, 10), {0, 0, 0, 255}, 0, "still clipped by the outer one");
    ExpectColor(At(110, 190), {0, 0, 255, 255}, 0, "all clips popped");
}

TEST_F(RendererTest, EmptyClipHidesEverythingInside) {
    DrawList list;
    list.commands.push_back(DrawClipPush{{10, 10, 20, 20}});
    list.commands.push_back(DrawClipPush{{50, 50, 20, 20}});
    list.commands.push_back(Quad({0, 0, kW, kH}, Color(1, 1, 1, 1)));
    list.commands.push_back(DrawClipPop{});
    list.commands.push_back(DrawClipPop{});
    Draw(list);
    for (auto [x, y] : {std::pair{15, 15}, {60, 60}, {100, 100}})
        ExpectColor(At(x, y), {0, 0, 0, 255}, 0, "nothing drawn");
}

TEST_F(RendererTest, TexturesUploadOnceAndRefillInPlaceWhenTheyChange) {
    auto picture = Solid(8, 8, 255, 0, 0);
    DrawList list;
    list.commands.push_back(Quad({0, 0, 60, 60}, Color::White(), picture));
    Draw(list);
    Draw(list);
    EXPECT_EQ(renderer->GetStats().uploads, 1u);
    EXPECT_EQ(renderer->GetStats().refills, 0u);
    ExpectColor(At(30, 30), {255, 0, 0, 255}, 0, "first picture");

    std::vector<std::uint8_t> blue;
    for (int i = 0; i < 64; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    picture->SetPixels(8, 8, blue);  // a new level decoded into the same texture
    Draw(list);
    EXPECT_EQ(renderer->GetStats().uploads, 1u);
    EXPECT_EQ(renderer->GetStats().refills, 1u);
    ExpectColor(At(30, 30), {0, 0, 255, 255}, 0, "refilled picture");

    picture->SetPixels(2, 2, std::vector<std::uint8_t>(16, 255));  // new size: a new upload
    Draw(list);
    EXPECT_EQ(renderer->GetStats().uploads, 2u);
    ExpectColor(At(30, 30), {255, 255, 255, 255}, 0, "resized picture");

    list.Clear();
    picture.reset();
    Draw(list);
    EXPECT_EQ(renderer->GetStats().textures, 0u) << "uploads of dropped textures are freed";
}

// The software renderer keeps scaled copies of pictures drawn at one size frame after frame:
// every frame shows the very pixels of the first, which SDL scaled as it drew; also for a
// picture half out of its clip, and for the same picture at two sizes.
TEST_F(RendererTest, PicturesDrawnScaledLookTheSameInEveryFrame) {
    auto picture = std::make_shared<Texture>(16, 12);
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            px.insert(px.end(),
                      {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 20), 128,
                       static_cast<std::uint8_t>(255 - x * 8)});
    picture->SetPixels(16, 12, px);
    DrawList list;
    list.background = Color(0.2f, 0.3f, 0.4f, 1);
    list.commands.push_back(Quad({3, 5, 57, 41}, Color(1, 0.8f, 0.6f, 0.7f), picture));
    list.commands.push_back(Quad({10, 100, 90, 60}, Color::White(), picture));
    list.commands.push_back(DrawClipPush{Rect(0, 150, 60, 50)});
    list.commands.push_back(Quad({30, 160, 50, 30}, Color::White(), picture));
    list.commands.push_back(DrawClipPop{});
    Draw(list);
    int w = 0, h = 0;
    std::vector<std::uint8_t> first;
    ASSERT_TRUE(renderer->ReadPixels(w, h, first));
    for (int frame = 1; frame < 5; ++frame) {
        Draw(list);
        std::vector<std::uint8_t> now;
        ASSERT_TRUE(renderer->ReadPixels(w, h, now));
        ASSERT_EQ(now, first) << "frame " << frame;
    }
}

// A releasable picture (a sprite of the library) gives its pixels up once uploaded and is drawn
// from the upload in every frame after; refilled, it is uploaded again. Others keep theirs.
TEST_F(RendererTest, ReleasablePicturesAreDrawnFromTheirUploadAlone) {
    auto sprite = Solid(4, 4, 0, 255, 0);
    sprite->SetReleasable(true);
    auto picture = Solid(4, 4, 0, 0, 255);
    DrawList list;
    list.commands.push_back(Quad({0, 0, 40, 40}, Color::White(), sprite));
    list.commands.push_back(Quad({50, 0, 40, 40}, Color::White(), picture));
    Draw(list);
    EXPECT_TRUE(sprite->Released());
    EXPECT_FALSE(picture->Released());
    for (int frame = 0; frame < 3; ++frame) {
        Draw(list);
        ExpectColor(At(20, 20), {0, 255, 0, 255}, 0, "the sprite, from its upload");
        ExpectColor(At(70, 20), {0, 0, 255, 255}, 0, "the picture");
    }
    std::vector<std::uint8_t> red;
    for (int i = 0; i < 16; ++i) red.insert(red.end(), {255, 0, 0, 255});
    sprite->SetPixels(4, 4, red);
    Draw(list);
    ExpectColor(At(20, 20), {255, 0, 0, 255}, 0, "refilled");
    EXPECT_TRUE(sprite->Released());
    EXPECT_EQ(renderer->GetStats().refills, 1u);

    // Another renderer has no copy of it: the sprite is not drawn there, and nothing fails.
    SdlRenderer other(*window, *fonts, log);
    other.Draw(list);
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(other.ReadPixels(w, h, px));
}

// A picture as large as the screen, cropped between texels (so drawn as triangles): the
// software renderer's triangle filler works out texel positions in 32 bits, which a triangle
// of a full-HD screen over a 720 x 1280 picture overflows. Every shape draws the picture
// whole and in place, upright and slightly sheared.
TEST_F(RendererTest, ScreenSizedCropsBetweenTexelsDrawWhole) {
    constexpr int tw = 720, th = 1280;
    auto picture = std::make_shared<Texture>(tw, th);
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(tw) * th * 4);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 255 / (tw - 1)),
                                 static_cast<std::uint8_t>(y * 255 / (th - 1)), 128, 255});
    picture->SetPixels(tw, th, px);
    struct Case {
        int w, h;
        float shear;  // pixels the top edge is moved right
    };
    for (const Case& c : {Case{1920, 1080, 0.f}, Case{1920, 1080, 3.f}, Case{2560, 800, 0.f},
                          Case{900, 2100, 0.f}, Case{900, 2100, 2.f}}) {
        const std::string where =
            std::to_string(c.w) + "x" + std::to_string(c.h) + " shear " + std::to_string(c.shear);
        std::string error;
        auto screen = SdlWindow::OpenOffscreen(c.w, c.h, error);
        ASSERT_TRUE(screen) << error;
        SdlRenderer big(*screen, *fonts, log);
        // The crop that covers the screen in the picture's own shape, between texels.
        const float k = std::max(c.w / float(tw), c.h / float(th)) * 1.01f;
        const float cw = c.w / k / tw, ch = c.h / k / th;  // in uv
        const float u0 = (1.f - cw) * 0.5f, v0 = (1.f - ch) * 0.3f;
        DrawQuad q = Quad({0, 0, float(c.w), float(c.h)}, Color::White(), picture);
        q.corners[1].x += c.shear;
        q.corners[2].x += c.shear;
        q.uv[0] = {u0, v0 + ch};
        q.uv[1] = {u0, v0};
        q.uv[2] = {u0 + cw, v0};
        q.uv[3] = {u0 + cw, v0 + ch};
        DrawList list;
        list.background = Color(0, 0, 0, 1);
        list.commands.push_back(q);
        big.Draw(list);
        int w = 0, h = 0;
        std::vector<std::uint8_t> shot;
        ASSERT_TRUE(big.ReadPixels(w, h, shot)) << where;
        for (const auto& e : log.Entries()) ADD_FAILURE() << where << ": " << e.text;
        // Points well inside (y down from the top row), with the texel the crop puts there.
        for (Vec2 f : {Vec2(0.1f, 0.1f), Vec2(0.9f, 0.1f), Vec2(0.5f, 0.5f), Vec2(0.1f, 0.9f),
                       Vec2(0.9f, 0.9f)}) {
            const int x = static_cast<int>(f.x * c.w), y = static_cast<int>(f.y * c.h);
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const float u = u0 + cw * (x + 0.5f - c.shear * (1.f - f.y)) / c.w;
            const float v = v0 + ch * (y + 0.5f) / c.h;
            const Rgba want{static_cast<int>(u * tw) * 255 / (tw - 1),
                            static_cast<int>(v * th) * 255 / (th - 1), 128, 255};
            ExpectColor({shot[i], shot[i + 1], shot[i + 2], shot[i + 3]}, want, 3,
                        (where + " at " + std::to_string(x) + "," + std::to_string(y)).c_str());
        }
    }
}

TEST_F(RendererTest, ScreenshotIsThePngOfTheLastFrame) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "spot_sdl_shot";
    std::filesystem::create_directories(dir);
    const auto file = dir / "frame.png";
    EXPECT_FALSE(renderer->SaveScreenshot(file.string())) << "nothing drawn yet";
    DrawList list;
    list.commands.push_back(Quad({0, 0, 60, 100}, Color(1, 0.5f, 0, 1)));
    Draw(list);
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const DecodedImage image = ImageCodec::Decode(bytes);
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    At(0, 0);
    EXPECT_EQ(image.pixels, pixels);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
    EXPECT_FALSE(renderer->SaveScreenshot((dir / "no_such_dir" / "x.png").string()));
    EXPECT_TRUE(log.Contains("no_such_dir"));
}

// A fill that SDL refuses (SDL_UpdateTexture, SDL_LockTexture) is logged once, however many
// frames try it again: a refill leaves the last pixels showing, a first upload shows nothing,
// and neither gives the picture's pixels up. Once SDL takes them, the next frame shows them.
TEST_F(RendererTest, AFillSdlRefusesKeepsTheLastPixelsAndIsLoggedOnce) {
    auto picture = Solid(4, 4, 255, 0, 0);
    auto sprite = Solid(4, 4, 0, 255, 0);
    sprite->SetReleasable(true);
    DrawList list;
    list.commands.push_back(Quad({0, 0, 40, 40}, Color::White(), picture));
    Draw(list);
    ExpectColor(At(20, 20), {255, 0, 0, 255}, 0, "the first pixels");

    bool refuse = true;
    renderer->fillFault = [&refuse] { return refuse; };
    std::vector<std::uint8_t> blue;
    for (int i = 0; i < 16; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    picture->SetPixels(4, 4, blue);
    list.commands.push_back(Quad({50, 0, 40, 40}, Color::White(), sprite));
    for (int frame = 0; frame < 4; ++frame) {
        Draw(list);
        ExpectColor(At(20, 20), {255, 0, 0, 255}, 0, "the last pixels stay");
        ExpectColor(At(70, 20), {0, 0, 0, 255}, 0, "a first upload that failed shows nothing");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "once for each texture, not in every frame";
    EXPECT_TRUE(log.Contains("cannot fill a 4x4 picture's texture"));
    EXPECT_FALSE(sprite->Released()) << "its pixels are still the only copy";
    EXPECT_EQ(picture->Pixels()[2], 255);

    refuse = false;
    Draw(list);
    ExpectColor(At(20, 20), {0, 0, 255, 255}, 0, "the refill, once SDL takes it");
    ExpectColor(At(70, 20), {0, 255, 0, 255}, 0, "the sprite, once SDL takes it");
    EXPECT_TRUE(sprite->Released());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// SDL's events of a lost device and of lost render targets, queued as SDL queues them: after a
// device reset the next frame, even one the engine says is unchanged, uploads every texture
// again from what the engine keeps (a released sprite decodes its kept picture) and renders
// every text again, and shows the very frame of before; after a targets reset the frame is
// drawn again from the textures it has.
TEST_F(RendererTest, AfterAResetEveryTextureIsUploadedAgainAndTheFrameDrawnWhole) {
    auto picture = Solid(8, 8, 0, 0, 255);
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 16; ++i)
        px.insert(px.end(), {static_cast<std::uint8_t>(i * 16), 200, 40, 255});
    auto sprite = std::make_shared<Texture>(0, 0);
    sprite->SetPixels(4, 4, px);
    sprite->SetReleasable(true);
    sprite->KeepEncoded(ImageCodec::EncodePng(4, 4, px));
    DrawList list;
    list.background = Color(0.2f, 0.2f, 0.2f, 1);
    list.commands.push_back(Quad({0, 0, 60, 60}, Color::White(), picture));
    list.commands.push_back(Quad({60, 0, 40, 40}, Color::White(), sprite));
    DrawText label;
    label.text = "Level 7";
    label.fontSize = 20;
    label.color = Color::White();
    label.corners[0] = {0, 100};
    label.corners[1] = {0, 140};
    label.corners[2] = {120, 140};
    label.corners[3] = {120, 100};
    list.commands.push_back(label);
    Draw(list);
    int w = 0, h = 0;
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(renderer->ReadPixels(w, h, before));
    ASSERT_TRUE(sprite->Released());
    ASSERT_EQ(renderer->GetStats().uploads, 2u);
    ASSERT_EQ(renderer->GetTextStats().misses, 1u);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();  // a window's queue
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    push(SDL_RENDER_DEVICE_RESET);
    renderer->Present();
    renderer->DrawUnchanged(list);
    EXPECT_TRUE(renderer->HasUnshownFrame()) << "the frame is drawn whole";
    EXPECT_EQ(renderer->GetStats().uploads, 4u) << "both pictures uploaded again";
    EXPECT_EQ(renderer->GetTextStats().misses, 2u) << "the text rendered again";
    EXPECT_TRUE(sprite->Released()) << "given up again once uploaded";
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(renderer->ReadPixels(w, h, after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log.Contains("the graphics device was reset"));

    renderer->Present();
    renderer->DrawUnchanged(list);
    EXPECT_FALSE(renderer->HasUnshownFrame()) << "an unchanged frame is not drawn";
    push(SDL_RENDER_TARGETS_RESET);
    renderer->DrawUnchanged(list);
    EXPECT_TRUE(renderer->HasUnshownFrame()) << "lost targets: the frame is drawn again";
    EXPECT_EQ(renderer->GetStats().uploads, 4u) << "the textures were kept";
    ASSERT_TRUE(renderer->ReadPixels(w, h, after));
    EXPECT_EQ(after, before);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
