// SPDX-License-Identifier: GPL-3.0-or-later
// Frames that would look like the last one, and how long the world stays still.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/media/Texture.h"
#include "engine/ui/Animator.h"
#include "tests/uiengine/UiWorld.h"

using engine::Vec2;
using uitest::UiWorld;

namespace {

// Builds a list with one quad of 40 x 20 whose lower-left corner is `at`, and one text in a fixed
// place away from it. Cases can thus vary the position, alpha, texture or text one at a time.
engine::DrawList Picture(Vec2 at, float alpha, const std::shared_ptr<engine::Texture>& texture,
                         const std::string& text) {
    engine::DrawList list;
    // The quad is filled in before AddText is called, so this reference is not used once the list
    // has grown.
    engine::DrawQuad& q = list.AddQuad();
    q.texture = texture;
    const Vec2 size{40, 20};
    q.corners[0] = at;
    q.corners[1] = at + Vec2{0, size.y};
    q.corners[2] = at + size;
    q.corners[3] = at + Vec2{size.x, 0};
    q.color.a = alpha;
    engine::DrawText& t = list.AddText();
    t.text = text;
    t.corners[0] = {0, 0};
    t.corners[1] = {0, 10};
    t.corners[2] = {100, 10};
    t.corners[3] = {100, 0};
    list.End();
    return list;
}

TEST(DrawnPicture, ACaseChangesTheFrameOnlyWhenItWouldLookDifferent) {
    auto texture = std::make_shared<engine::Texture>(8, 8);
    // The same size as the first texture, so only its identity tells them apart.
    auto other = std::make_shared<engine::Texture>(8, 8);
    const Vec2 at{100, 200};
    struct Case {
        const char* what;
        engine::DrawList next;
        bool changes;
        // False for a changed text as well: the frame must be drawn, but ChangedArea gives null
        // instead of a rect.
        bool inPart;  // the change has an area
    } cases[] = {
        {"the same picture", Picture(at, 1.f, texture, "a"), false, false},
        {"a quad less than a pixel away", Picture(at + Vec2{0.9f, -0.9f}, 1.f, texture, "a"), false,
         false},
        {"a quad moved by two pixels", Picture(at + Vec2{2, 0}, 1.f, texture, "a"), true, true},
        {"a quad a step of 255 fainter", Picture(at, 254.f / 255.f, texture, "a"), true, true},
        {"another texture", Picture(at, 1.f, other, "a"), true, true},
        {"another text", Picture(at, 1.f, texture, "b"), true, false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that the base picture is the one compared with. Having
        // nothing kept counts as a change.
        engine::DrawnPicture drawn;
        ASSERT_TRUE(drawn.Changes(Picture(at, 1.f, texture, "a"))) << "nothing kept yet";
        EXPECT_EQ(drawn.Changes(c.next), c.changes) << c.what;
        EXPECT_EQ(drawn.ChangedArea() != nullptr, c.inPart) << c.what;
    }

    engine::DrawnPicture drawn;
    drawn.Changes(Picture(at, 1.f, texture, "a"));
    // Slow motion counts from the picture drawn: the third step of 0.4 pixels is drawn.
    EXPECT_FALSE(drawn.Changes(Picture(at + Vec2{0.4f, 0}, 1.f, texture, "a")));
    // A picture judged unchanged is not kept, so 0.8 is measured from the start and not from 0.4.
    // If it were kept, steps this small would never add up to a redraw.
    EXPECT_FALSE(drawn.Changes(Picture(at + Vec2{0.8f, 0}, 1.f, texture, "a")));
    EXPECT_TRUE(drawn.Changes(Picture(at + Vec2{1.2f, 0}, 1.f, texture, "a")));
    const engine::Rect* area = drawn.ChangedArea();
    ASSERT_NE(area, nullptr);
    EXPECT_LE(area->XMin(), at.x);  // where it was and where it is now
    // The quad is 40 wide and has moved by 1.2, so its right edge is now at 141.2. The left limit
    // of 100 comes from the old place, which has to be cleared.
    EXPECT_GE(area->XMax(), at.x + 41.2f);
    EXPECT_LE(area->YMin(), at.y);
    EXPECT_GE(area->YMax(), at.y + 20.f);
    // A picture refilled in place, at the same address.
    std::vector<std::uint8_t> red(8 * 8 * 4, 255);
    // The texture object stays the same and only its pixels change, so comparing pointers would
    // miss it. The quad stays at 1.2, which leaves the refill as the only difference, and the
    // second call shows that it is noted once.
    texture->SetPixels(8, 8, red);
    EXPECT_TRUE(drawn.Changes(Picture(at + Vec2{1.2f, 0}, 1.f, texture, "a")));
    EXPECT_FALSE(drawn.Changes(Picture(at + Vec2{1.2f, 0}, 1.f, texture, "a")));
}

// The triggers are taken from "rest" alone. "nod" lasts half a second and goes back by itself,
// while "swing" loops with a turn each second and has no way out.
constexpr const char* kSwing = R"({"objects":[{"name":"marker","components":[
  {"type":"Image"},
  {"type":"Animator","defaultState":"rest",
   "states":[
     {"name":"rest","transitions":[{"trigger":"nod","to":"nod"},{"trigger":"swing","to":"swing"}],
      "clip":{"tracks":[{"property":"rotation","keys":[[0,0]]}]}},
     {"name":"nod","next":"rest","clip":{"length":0.5,"tracks":[
        {"property":"rotation","keys":[[0,0],[0.25,20],[0.5,0]]}]}},
     {"name":"swing","clip":{"loop":true,"length":1,"tracks":[
        {"property":"rotation","keys":[[0,0],[1,360]]}]}}]}]}]})";

// QuietSeconds gives 0 while the next frame is needed, infinity when nothing is pending, and
// otherwise the time until the next delayed call.
TEST(QuietSeconds, TheWorldRestsUntilInputADueCallOrSomethingThatMoves) {
    UiWorld w;
    w.engine.BuildFromJson(engine::Json::parse(kSwing), "swing", w.canvasObject);
    auto* animator = w.engine.Find("/Canvas/marker")->GetComponent<engine::Animator>();
    constexpr double kForever = std::numeric_limits<double>::infinity();
    w.Tick();
    EXPECT_TRUE(w.engine.pictureChanged) << "the first frame is drawn";
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0) << "a frame that changed is followed by another";
    w.Tick();
    EXPECT_FALSE(w.engine.pictureChanged);
    EXPECT_EQ(w.engine.QuietSeconds(), kForever) << "nothing moves, nothing is waited for";

    animator->Invoke("SetTrigger", 2.f);  // a delayed call, due in two seconds
    EXPECT_NEAR(w.engine.QuietSeconds(), 2.0, 1e-6);
    w.Tick(60);
    // Sixty ticks used up one of the two seconds, so a tick here is 1/60 s.
    EXPECT_NEAR(w.engine.QuietSeconds(), 1.0, 1e-3);
    // Without this the waiting call would keep the later values from being infinite.
    animator->CancelInvoke();

    // A nod plays its half second, then the animator rests again.
    animator->SetTrigger("nod");
    // Read before any tick: a trigger not yet taken is enough to ask for a frame.
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0) << "a trigger to take";
    // 20 ticks are a third of a second, inside the nod. The 30 that follow bring it to 50, about
    // 0.83 s, well past its end.
    w.Tick(20);
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0) << "nodding";
    w.Tick(30);
    EXPECT_EQ(animator->CurrentState(), "rest");
    w.Tick();
    EXPECT_EQ(w.engine.QuietSeconds(), kForever);

    // A swing never ends; a finger held down keeps frames coming too.
    animator->SetTrigger("swing");
    // 1.5 seconds, longer than one round of the clip, so the loop is what keeps the frames coming.
    w.Tick(90);
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0);
    animator->Object().SetActive(false);
    // In the first tick the marker disappears, which is a change and asks for another frame. The
    // second looks the same, and the world can rest.
    w.Tick(2);
    EXPECT_EQ(w.engine.QuietSeconds(), kForever);
    w.Down(w.Center());
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0);
    // The finger does not move here. Being down is enough.
    w.Hold(w.Center());
    EXPECT_EQ(w.engine.QuietSeconds(), 0.0);
}

}  // namespace
