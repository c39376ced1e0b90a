#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/DailyDays.hpp"
#include "meta/DailyPopup.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/CtrlADsState.hpp"
#include "tests/meta/RewardsFixture.hpp"

namespace qy {
namespace {

using test::Booster;
using test::Coins;
using test::FindPopup;
using test::PinnedDate;
using test::Stored;

// A new run reaches the map: the loading screen has just asked for the daily check.
DailyPopup* StartRunOnMap(test::GameHarness& h) {
    CtrlADsState::Instance().ShowDailyPopup = true;
    test::OpenMap(h);
    h.RunFor(0.5f);
    return FindPopup<DailyPopup>("DailyPopup");
}

void StoreClaim(int index, int year, int month, int day) {
    test::SetInt(PrefKeys::LastClaimIndex, index);
    test::SetInt(PrefKeys::LastClaimYear, year);
    test::SetInt(PrefKeys::LastClaimMonth, month);
    test::SetInt(PrefKeys::LastClaimDay, day);
}

DailyDays* Tile(int day) {
    GameObject* obj = GameObject::Find("Day" + std::to_string(day));
    return obj ? obj->GetComponent<DailyDays>() : nullptr;
}

// Each claim takes the next day of the cycle and pays that day's row, however long ago the
// last claim was; the claimed day and today's date are stored.
TEST(DailyGiftTest, AClaimPaysTheNextDayOfTheCycle) {
    struct Case {
        const char* what;
        int storedIndex;  // 0: nothing stored (a fresh install)
        int storedDay;    // day of December 2026 of the last claim
        int offered;
        int coins, rainbow, horizontal, circle;
    };
    const Case cases[] = {
        {"fresh store", 0, 0, 1, 20, 0, 0, 0},
        {"day 7 after day 6 yesterday", 6, 22, 7, 100, 1, 1, 0},
        {"after day 7 the cycle starts again", 7, 22, 1, 20, 0, 0, 0},
        {"five days missed after day 2", 2, 17, 3, 40, 0, 0, 1},
        {"day 6", 5, 22, 6, 80, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::GameHarness h;
        PinnedDate today(2026, 12, 23);
        if (c.storedIndex) StoreClaim(c.storedIndex, 2026, 12, c.storedDay);
        test::SetInt(PrefKeys::NumCoins, 500);
        DailyPopup* popup = StartRunOnMap(h);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TodayClaimIndex, c.offered);

        ASSERT_TRUE(h.TapObject("ClaimButton"));
        h.RunFor(0.3f);
        EXPECT_EQ(Coins(), 500 + c.coins);
        EXPECT_EQ(Booster(1), c.rainbow);
        EXPECT_EQ(Booster(2), c.horizontal);
        EXPECT_EQ(Booster(3), c.circle);
        EXPECT_EQ(Stored(PrefKeys::LastClaimIndex), c.offered);
        EXPECT_EQ(Stored(PrefKeys::LastClaimYear), 2026);
        EXPECT_EQ(Stored(PrefKeys::LastClaimMonth), 12);
        EXPECT_EQ(Stored(PrefKeys::LastClaimDay), 23);
        ASSERT_NE(Tile(c.offered), nullptr);
        EXPECT_TRUE(Tile(c.offered)->todaymask->activeSelf()) << "the claimed tile is ticked";

        h.RunFor(1.5f);
        EXPECT_EQ(FindPopup<DailyPopup>("DailyPopup"), nullptr) << "closes by itself";
    }
}

// Today's tile stands out; the days before it in the cycle are dimmed, the ones after are
// plain and titled "Day<n>".
TEST(DailyGiftTest, TilesShowWhereTheCycleStands) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    StoreClaim(4, 2026, 12, 20);
    ASSERT_NE(StartRunOnMap(h), nullptr);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        DailyDays* tile = Tile(day);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->IsActive, day == 5);
        EXPECT_EQ(tile->Title->text, day == 5 ? std::string("Today") : "Day" + std::to_string(day));
        EXPECT_EQ(tile->todaybg->activeSelf(), day == 5);
        EXPECT_EQ(tile->otherbg->activeSelf(), day != 5);
        EXPECT_EQ(tile->otherdaymask->activeSelf(), day < 5);
        EXPECT_FALSE(tile->todaymask->activeSelf());
    }
}

// A tile's backgrounds fill it, so their art must have the tile's shape: the wide day-7 tile
// once wore the tall tile's art, stretched to three times its width.
TEST(DailyGiftTest, TileArtHasTheShapeOfItsTile) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    ASSERT_NE(StartRunOnMap(h), nullptr);
    for (int day = 1; day <= 7; ++day) {
        DailyDays* tile = Tile(day);
        ASSERT_NE(tile, nullptr);
        for (const Ref<GameObject>* part : {&tile->otherbg, &tile->todaybg, &tile->otherdaymask}) {
            ASSERT_TRUE(*part);
            SCOPED_TRACE("Day" + std::to_string(day) + " " + (*part)->name());
            auto* image = (*part)->GetComponent<Image>();
            ASSERT_NE(image, nullptr);
            ASSERT_NE(image->spriteInfo(), nullptr) << image->sprite();
            const Vector2 art = image->spriteInfo()->size;
            const Vector2 box = RectTransform::Of(**part).size();
            ASSERT_GT(box.y, 0.0f);
            EXPECT_NEAR((art.x / art.y) / (box.x / box.y), 1.0f, 0.03f)
                << image->sprite() << " is " << art.x << "x" << art.y << " on a " << box.x << "x"
                << box.y << " tile";
        }
    }
}

// After a claim nothing more is given that calendar day: not by a second press, not on the
// next start of the game, not from the map's own gift button, and not with the clock set
// back. The next day the following day of the cycle is offered.
TEST(DailyGiftTest, NothingMoreOnTheSameDate) {
    test::GameHarness h;
    PinnedDate::Set(2026, 12, 23, 23, 59);
    DailyPopup* popup = StartRunOnMap(h);
    ASSERT_NE(popup, nullptr);
    const int before = Coins();
    popup->Claim();
    popup->Claim();
    EXPECT_EQ(Coins(), before + 20);
    h.RunFor(1.5f);

    // A new start of the game the same day: no popup. The map's button opens the calendar
    // with today's tile taken, and a claim gives nothing.
    EXPECT_EQ(StartRunOnMap(h), nullptr);
    LevelScreen* map = LevelScreen::Find();
    ASSERT_NE(map, nullptr);
    map->OpenDaily();
    h.RunFor(0.5f);
    popup = FindPopup<DailyPopup>("DailyPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TodayClaimIndex, 1);
    EXPECT_TRUE(Tile(1)->todaymask->activeSelf());
    popup->Claim();
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(Stored(PrefKeys::LastClaimIndex), 1);

    // Two copies of the calendar opened the next day before either was claimed (the map's
    // button pressed while the first was loading): only the first claim pays.
    popup->Close();
    h.RunFor(1.0f);
    PinnedDate::Set(2026, 12, 24);
    map->OpenDaily();
    map->OpenDaily();
    h.RunFor(0.5f);
    std::vector<DailyPopup*> copies;
    for (const auto& obj : map->CurrentPopups)
        if (GameObject* o = obj.get()) {
            if (auto* p = o->GetComponent<DailyPopup>(); p && !p->isClosing()) copies.push_back(p);
        }
    ASSERT_EQ(copies.size(), 2u);
    copies[0]->Claim();
    copies[1]->Claim();
    EXPECT_EQ(Coins(), before + 20 + 30);
    EXPECT_EQ(Stored(PrefKeys::LastClaimIndex), 2);
    h.RunFor(1.5f);
    StoreClaim(1, 2026, 12, 23);
    test::SetInt(PrefKeys::NumCoins, before + 20);

    // The clock set back a day: still nothing.
    PinnedDate::Set(2026, 12, 22);
    EXPECT_EQ(StartRunOnMap(h), nullptr);
    EXPECT_FALSE(DailyPopup::IsDueToday());

    // A minute past midnight the next day: day 2.
    PinnedDate::Set(2026, 12, 24, 0, 1);
    popup = StartRunOnMap(h);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TodayClaimIndex, 2);
    Clock::UseRealTime();
}

// The calendar opens by itself only on the first map visit of a run; closing it without a
// claim keeps the gift for the next start.
TEST(DailyGiftTest, OpensByItselfOnlyOnTheFirstMapOfARun) {
    test::GameHarness h;
    PinnedDate today(2026, 12, 23);
    DailyPopup* popup = StartRunOnMap(h);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(CtrlADsState::Instance().ShowDailyPopup);
    popup->Close();
    h.RunFor(1.0f);

    // Back on the map later in the same run (after a level): no popup.
    test::OpenMap(h);
    h.RunFor(0.5f);
    EXPECT_EQ(FindPopup<DailyPopup>("DailyPopup"), nullptr);
    EXPECT_EQ(Stored(PrefKeys::LastClaimYear), 0) << "closing claims nothing";
    EXPECT_TRUE(CtrlADsState::Instance().CanShowGuide);

    // The next start of the game the same day offers it again.
    EXPECT_NE(StartRunOnMap(h), nullptr);
}

// A stored claim date that is no real date (a damaged store) reads as no claim, with one
// line in the log, and the gift is offered.
TEST(DailyGiftTest, AStoredDateThatIsNoRealDateReadsAsNoClaim) {
    struct Case {
        int year, month, day;
    };
    for (Case c : {Case{2026, 13, 1}, Case{2026, 2, 30}, Case{-5, 1, 1}, Case{2026, 12, 0}}) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + "/" +
                     std::to_string(c.day));
        test::GameHarness h;
        PinnedDate today(2026, 12, 23);
        StoreClaim(3, c.year, c.month, c.day);
        Debug::ClearRecord();
        DailyPopup* popup = StartRunOnMap(h);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TodayClaimIndex, 4);
        EXPECT_TRUE(test::GameHarness::LogContains("is not a real date"));
    }
    // 29 February of a leap year is a real date (and later than today's, so no gift).
    test::GameHarness h;
    PinnedDate today(2028, 2, 28);
    StoreClaim(3, 2028, 2, 29);
    Debug::ClearRecord();
    EXPECT_EQ(StartRunOnMap(h), nullptr);
    EXPECT_FALSE(test::GameHarness::LogContains("is not a real date"));
}

}  // namespace
}  // namespace qy
