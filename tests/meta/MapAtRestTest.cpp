#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "meta/LevelAvatar.hpp"
#include "meta/MapTicks.hpp"
#include "meta/WatchADsBtn.hpp"
#include "platform/render/DamageRegions.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/CtrlADsState.hpp"
#include "tests/meta/MapFixture.hpp"

namespace qy {
namespace {

// The sizes the map is seen at: the plain window, and the game's part of it under a banner.
struct Screen {
    int width;
    int height;
    bool gift;  // a new run: the Daily gift popup opens over the map
};
const std::vector<Screen> kScreens = {{540, 960, false}, {498, 885, false}, {540, 960, true}};

std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + (s.gift ? " gift" : "");
}

struct MapAtRest {
    explicit MapAtRest(const Screen& s) : harness(Options(s)) {
        if (s.gift) CtrlADsState::Instance().ShowDailyPopup = true;
        test::OpenMap(harness);
        harness.RunFor(1.0f);
    }
    static test::GameHarness::Options Options(const Screen& s) {
        test::GameHarness::Options o;
        o.screenWidth = s.width;
        o.screenHeight = s.height;
        return o;
    }
    // One frame, and what it draws.
    const DrawList& Frame() {
        harness.Frames(1);
        list.Clear();
        FrameBuilder::Build(harness.engine(), list);
        return list;
    }
    // The command of a picture (or text) drawn nearest the middle of an object's rect: the
    // map's side buttons share their picture.
    const DrawCommand* Find(const std::string& key, const std::string& object) const {
        GameObject* obj = GameObject::Find(object);
        if (!obj) return nullptr;
        const Vector2 at = RectTransform::Of(*obj).screenRect().center();
        const DrawCommand* best = nullptr;
        for (const DrawCommand& c : list.commands) {
            const bool match = c.text ? *c.text == key : c.sprite && c.sprite->key == key;
            if (match && (!best || (c.center - at).magnitude() < (best->center - at).magnitude()))
                best = &c;
        }
        return best;
    }
    float PixelsPerUnit() const {
        GameObject* button = GameObject::Find("FreeCoinsButton");
        return MapTicks::PixelsPerUnit(button->transform()).y;
    }

    test::GameHarness harness;
    DrawList list;
};

// A track of one value over frames: how far it moved in one frame at most, how often it
// turned back, and how far it went.
struct Track {
    std::vector<float> values;
    void Add(float v) { values.push_back(v); }
    float LargestStep() const {
        float most = 0.0f;
        for (size_t i = 1; i < values.size(); ++i)
            most = std::max(most, std::fabs(values[i] - values[i - 1]));
        return most;
    }
    int TurnsBack() const {
        int turns = 0, direction = 0;
        for (size_t i = 1; i < values.size(); ++i) {
            const float d = values[i] - values[i - 1];
            if (d == 0.0f) continue;
            const int now = d > 0.0f ? 1 : -1;
            if (direction != 0 && now != direction) ++turns;
            direction = now;
        }
        return turns;
    }
    float Span() const {
        auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        return *hi - *lo;
    }
    // Every value lies a whole number of pixels from the first.
    bool OnWholePixels() const {
        for (float v : values)
            if (std::fabs(v - values[0] - std::round(v - values[0])) > 1e-3f) return false;
        return true;
    }
};

// At rest, the map's picture changes only on its ticks, 15 times a second: the frames between
// draw nothing (it changed every frame when the button, its shine and the avatar moved by
// fractions of a pixel).
TEST(MapAtRestTest, ThePictureChangesOnlyOnTheMapsTicks) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(Name(s));
        MapAtRest map(s);
        std::uint64_t last = map.Frame().signature();
        long lastTick = MapTicks::Now();
        int changes = 0, offTick = 0;
        const int frames = 120;  // two seconds
        for (int i = 0; i < frames; ++i) {
            const std::uint64_t now = map.Frame().signature();
            const long tick = MapTicks::Now();
            if (now != last) {
                ++changes;
                if (tick == lastTick) ++offTick;
            }
            last = now;
            lastTick = tick;
        }
        EXPECT_EQ(offTick, 0) << "frames that changed between ticks";
        EXPECT_LE(changes, 31);
        EXPECT_GE(changes, 25) << "the shine turns a degree at every tick";
    }
}

// The button bobs 10 units and swells from 140 x 170 to 154 x 187 and back, as before, but each
// of its edges is shown on the whole pixel nearest its exact place at the last tick, and never
// goes back and forth; nor do its icon (on its middle) and its caption (on its bottom edge).
TEST(MapAtRestTest, TheFreeCoinsButtonMovesByWholePixelsAndNeverJudders) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(Name(s));
        MapAtRest map(s);
        const float px = map.PixelsPerUnit();
        GameObject* object = GameObject::Find("FreeCoinsButton");
        const WatchADsBtn& button = *object->GetComponent<WatchADsBtn>();
        const RectTransform& rect = RectTransform::Of(*object);
        Track top, bottom, left, right, icon, caption;
        long tick = MapTicks::Now();
        for (int i = 0; i < 120; ++i) {  // one whole cycle, up and down
            map.Frame();
            const DrawCommand* b = map.Find("map_side_button", "FreeCoinsButton");
            const DrawCommand* v = map.Find("icon_video", "FreeCoinsButton");
            const DrawCommand* t = map.Find("Free coins", "FreeCoinsButton");
            ASSERT_TRUE(b && v && t);
            top.Add(b->center.y + b->size.y * 0.5f);
            bottom.Add(b->center.y - b->size.y * 0.5f);
            left.Add(b->center.x - b->size.x * 0.5f);
            right.Add(b->center.x + b->size.x * 0.5f);
            icon.Add(v->center.y);
            caption.Add(t->center.y);
            if (MapTicks::Now() == tick) continue;
            tick = MapTicks::Now();
            // At a tick every edge goes to the whole pixel nearest its exact place (pivot in
            // the middle).
            const Vector2 shown = rect.anchoredPosition, size = rect.sizeDelta;
            const Vector2 exact = button.rest() + Vector2{0.0f, button.bob()};
            const Vector2 swell = button.swell();
            EXPECT_NEAR((shown.y + size.y / 2 - exact.y - swell.y / 2) * px, 0.0f, 0.501f) << i;
            EXPECT_NEAR((shown.y - size.y / 2 - exact.y + swell.y / 2) * px, 0.0f, 0.501f) << i;
            EXPECT_NEAR((shown.x + size.x / 2 - exact.x - swell.x / 2) * px, 0.0f, 0.501f) << i;
        }
        for (const Track* edge : {&top, &bottom, &left, &right}) {
            EXPECT_TRUE(edge->OnWholePixels());
            EXPECT_LE(edge->TurnsBack(), 2);
        }
        const float rise = WatchADsBtn::kBob + (WatchADsBtn::kLarge.y - WatchADsBtn::kSmall.y) / 2;
        EXPECT_NEAR(top.Span(), rise * px, 1.0f);
        EXPECT_NEAR(right.Span(), (WatchADsBtn::kLarge.x - WatchADsBtn::kSmall.x) / 2 * px, 1.0f);
        EXPECT_LE(icon.TurnsBack(), 2);
        EXPECT_NEAR(icon.Span(), WatchADsBtn::kBob * px, 1.0f);
        EXPECT_LE(caption.TurnsBack(), 2);
        EXPECT_LE(caption.Span(), 1.001f);
    }
}

// The avatar floats as far and as often as before, shown on whole pixels a step at a time;
// put somewhere else (the map coming back to the current level), it floats on from there.
TEST(MapAtRestTest, TheAvatarFloatsByWholePixelsAndFollowsAMove) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(Name(s));
        MapAtRest map(s);
        LevelAvatar* avatar = LevelScreen::Find()->avatar();
        ASSERT_NE(avatar, nullptr);
        RectTransform& rect = RectTransform::Of(avatar->gameObject());
        const float px = MapTicks::PixelsPerUnit(rect.transform()).y;
        const float rest = rect.anchoredPosition.y;
        Track shown, exact;
        long tick = MapTicks::Now();
        for (int i = 0; i < 200; ++i) {  // a whole float, up and down (pi seconds)
            map.Frame();
            const DrawCommand* a = map.Find("map_avatar", avatar->gameObject().name());
            ASSERT_NE(a, nullptr);
            shown.Add(a->center.y);
            exact.Add(avatar->floatingY() * px);
            if (MapTicks::Now() == tick) continue;
            tick = MapTicks::Now();
            // At a tick it goes to the whole pixel nearest its exact place.
            EXPECT_NEAR((rect.anchoredPosition.y - avatar->floatingY()) * px, 0.0f, 0.501f) << i;
        }
        EXPECT_TRUE(shown.OnWholePixels());
        EXPECT_LE(shown.LargestStep(), 1.001f);
        EXPECT_LE(shown.TurnsBack(), 2);
        EXPECT_NEAR(shown.Span(), exact.Span(), 1.0f);
        EXPECT_GT(shown.Span(), 5.0f);

        rect.anchoredPosition.y = rest + 300.0f;
        map.harness.RunFor(0.5f);
        EXPECT_NEAR(rect.anchoredPosition.y, rest + 300.0f, 10.0f);
    }
}

// The commands of a frame that put pixels on the picture, in order.
std::vector<std::uint64_t> Seen(const DrawList& list, int height) {
    std::vector<std::uint64_t> seen;
    const PixelBox picture{0, 0, list.width, height};
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        DrawCommand c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Text) c.kind = DrawCommand::Kind::Solid;  // its rect
        if (QuadBox(c, height).Overlaps(picture)) seen.push_back(list.hashes[i]);
    }
    return seen;
}

// A long map draws only what is near its view, and what it leaves out is nothing that would
// show: at rest, gliding, jumping to the far end and dragged, every frame puts on the picture
// exactly the commands a frame with nothing left out does.
TEST(MapAtRestTest, ALongMapLeavesOutOnlyWhatIsFarFromItsView) {
    test::LongMapContent content(60);
    test::GameHarness h;
    LevelScreen& map = test::OpenMap(h);
    const int height = h.engine().screenHeight();
    std::vector<CanvasGroup*> groups;
    for (Transform* child : map.scrollView->transform().children())
        if (auto* g = child->gameObject().GetComponent<CanvasGroup>()) groups.push_back(g);
    ASSERT_GT(groups.size(), 100u);
    int frames = 0;
    auto check = [&](int count) {
        for (int i = 0; i < count; ++i, ++frames) {
            h.Frames(1);
            DrawList drawn, whole;
            FrameBuilder::Build(h.engine(), drawn);
            std::vector<float> kept;
            for (CanvasGroup* g : groups) kept.push_back(std::exchange(g->alpha, 1.0f));
            FrameBuilder::Build(h.engine(), whole);
            for (std::size_t k = 0; k < groups.size(); ++k) groups[k]->alpha = kept[k];
            ASSERT_EQ(Seen(drawn, height), Seen(whole, height)) << "frame " << frames;
            EXPECT_LT(drawn.commands.size() * 2, whole.commands.size()) << "frame " << frames;
        }
    };
    check(30);
    map.ScrollBy(3000.0f);  // a glide
    check(60);
    map.ScrollToLevel(60, false);  // a jump to the far end
    check(5);
    const Vector2 middle{h.engine().screenWidth() * 0.5f, height * 0.5f};
    h.Press(middle);
    h.DragTo(middle + Vector2{0.0f, -height * 0.4f}, 6);
    check(3);
    h.DragTo(middle + Vector2{0.0f, height * 0.4f}, 4);
    h.Release();  // a flick: the map coasts on
    check(60);
}

}  // namespace
}  // namespace qy
