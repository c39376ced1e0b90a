/*
 * Builds a shooting board in code and drives it with simulated pointer input, so a test can aim,
 * fire and watch a bubble settle without the real level screen. The constructor creates the
 * objects, wires them to one another and runs a frame. A test then calls Board to fill the cells,
 * StartLevel to hand them to the queue and shooter, and Aim followed by harness.Release() for a
 * shot. The rules and the test share the scene's own level, so the outcome can be read from its
 * tiles. StandInScreen answers whether a shot is allowed and whether input is locked.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "level/board/GameplayConstants.hpp"
#include "level/board/Level.hpp"
#include "level/board/LevelInfo.hpp"
#include "level/board/LevelUtils.hpp"
#include "level/board/ScreenLayoutInfo.hpp"
#include "level/bubbles/ColorBubble.hpp"
#include "level/goals/LevelGoal.hpp"
#include "level/pools/BubbleFactory.hpp"
#include "level/pools/BubblePool.hpp"
#include "level/pools/FxPool.hpp"
#include "level/pools/ObjectPool.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/GameLogic.hpp"
#include "rules/roles/RulesScreen.hpp"
#include "services/MessageCenter.hpp"
#include "shooting/AimDots.hpp"
#include "shooting/ChangeRayColor.hpp"
#include "shooting/GameScroll.hpp"
#include "shooting/InputDetector.hpp"
#include "shooting/KeyboardAim.hpp"
#include "shooting/PlayerBubbles.hpp"
#include "shooting/Shooter.hpp"
#include "shooting/ShootingScreen.hpp"
#include "shooting/StarEnergy.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy::test {

// The level controller as the shooting components and the rules see it, with its gates open
// to the test. It plays no shake and opens no popup; it counts what it was asked.
class StandInScreen : public Component, public ShootingScreen, public RulesScreen {
  public:
    // Set by the ShootingScene constructor. Until then CanPlayerShoot answers false, whatever the
    // other gates say.
    PlayerBubbles* queue = nullptr;
    bool locked = false;
    bool started = true;
    bool popupOpen = false;
    // While set, UnlockInput leaves the lock on (the rules' chain of voids).
    bool chaining = false;
    int bannerCloses = 0;

    // The gates must all agree, and a test closes one of them by setting its field. With
    // NumBubblesLeft at 0 the answer is false even while input is unlocked.
    bool CanPlayerShoot() const override {
        return queue && queue->NumBubblesLeft > 0 && !locked && started && !popupOpen;
    }
    bool IsInputLocked() const override { return locked; }
    void LockInput() override { locked = true; }
    void UnlockInput() override {
        if (!chaining) locked = false;
    }
    bool IsPopupOpen() const override { return popupOpen; }
    void CloseLevelCompletedAnimation() override { ++bannerCloses; }
    void MoveNeighbours(Bubble&, int, float) override {}
    // Reports the shake as finished within the call, so whatever the caller put in onDone runs
    // before this returns and needs no further frame. An empty function is skipped, since calling
    // one would throw std::bad_function_call.
    void ShakeBubble(Bubble&, Vector2, float, std::function<void()> onDone) override {
        if (onDone) onDone();
    }
    // Goes through UnlockInput rather than clearing the flag, so a continue during a chain leaves
    // the lock on too.
    void OnGameContinued() override { UnlockInput(); }
    void OnGameRestarted() override {}
    void InitializeLevel() override {}
    void OpenLevelCompletedAnimation() override { ++bannerOpens; }
    // Nothing is deferred here despite the name: the counter has risen by the time the call
    // returns, so a test may check it at once.
    void OpenWinPopupAsync() override { ++winPopups; }
    void OpenOutOfBubblesPopupAsync() override { ++outOfBubblesPopups; }
    int bannerOpens = 0;
    int winPopups = 0;
    int outOfBubblesPopups = 0;
};

// Counts one named message.
struct MessageCount {
    int count = 0;
    void On(const ParamData&) { ++count; }
};

// A game scene built from the shooting components the way the level controller wires them:
// a camera showing x in [-4.5, 4.5] and y in [-8, 8] on a 1080 x 1920 screen, side walls
// with their bounce strips, a wall above the board, the aim line's segments and markers, the
// launcher and next-bubble slots on an interface canvas, the pools, the factory, the rules
// controller and a stand-in level controller. One physics step per frame.
struct ShootingScene {
    // In world units. At 120 pixels to the unit a bubble is 96 pixels wide, the same as the
    // Launcher rectangle.
    static constexpr float kTile = 0.8f;
    static constexpr int kColumns = 11;
    // Where the bubble's centre turns at a side edge: the screen edge less half a bubble.
    static constexpr float kBounceX = 4.5f - kTile * 0.5f;

    // Declared first because members are built in order and destroyed in reverse: the engine
    // exists before the constructor body creates its objects, and goes after the other members. A
    // frame delta of 0.02 makes 50 frames one second of game time.
    GameHarness harness{GameHarness::Options{.frameDelta = 0.02f}};
    // The constructor and its Build functions fill these pointers. The scene deletes none of them,
    // so they are for use only while the harness lives.
    StandInScreen* screen = nullptr;
    GameLogic* logic = nullptr;
    PlayerBubbles* queue = nullptr;
    Shooter* shooter = nullptr;
    InputDetector* detector = nullptr;
    KeyboardAim* keys = nullptr;
    GameObject* landing = nullptr;
    ChangeRayColor* rayColor = nullptr;
    GameScroll* scroll = nullptr;
    StarEnergy* stars = nullptr;
    BubblePool* pools = nullptr;
    BubbleFactory* factory = nullptr;
    Camera* camera = nullptr;
    GameObject* swapIcon = nullptr;
    GameObject* orb = nullptr;
    GameObject* charged = nullptr;
    Image* orbFill = nullptr;
    Text* countText = nullptr;
    GameObject* endMarker = nullptr;
    GameObject* bounce1 = nullptr;
    GameObject* bounce2 = nullptr;
    GameObject* bounce3 = nullptr;
    GameObject* ray0 = nullptr;
    GameObject* ray1 = nullptr;
    GameObject* ray2 = nullptr;
    GameObject* ray3 = nullptr;
    GameObject* topLine = nullptr;
    ScreenLayoutInfo layout;
    // Has no cells until Board assigns a new value into this same object, so its address stays the
    // same for the scene's whole life.
    Level level{0, 0};
    std::vector<std::vector<Vector2>> tilePositions;
    LevelInfo info;

    ShootingScene() {
        // The listeners are held statically and outlive a scene, so any left by an earlier test
        // would otherwise hear this scene's messages.
        MessageCenter::ClearALLMessageListener();
        GameObject* cam = GameObject::Create("Main Camera");
        // GameHarness asks Camera::main() when it turns world points into pixels, and this tag
        // marks the camera as the main one.
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // Half the visible height: 16 units over 1920 pixels give 120 pixels per unit, and 1080
        // pixels then show 9 units. WorldToCanvas, the walls and kBounceX all rest on this value.
        camera->orthographicSize = 8.0f;
        SoundSystem::CreateInScene();
        SoundPlayer::Initialize();

        GameObject* screenObject = GameObject::Create("GameScreen");
        logic = screenObject->AddComponent<GameLogic>();
        screen = screenObject->AddComponent<StandInScreen>();

        GameObject* poolObject = Instantiate(Resources::LoadTemplate("Prefabs/BubblePool"));
        Instantiate(Resources::LoadTemplate("Prefabs/FxPool"));
        pools = poolObject->GetComponent<BubblePool>();

        // The canvas and the walls must exist first: BuildAim looks the walls up by name, and the
        // wiring below looks up Launcher and NextSlot.
        BuildCanvas();
        BuildWalls();
        BuildAim();

        GameObject* queueObject = GameObject::Create("PlayerBubbles");
        // Inactive while its fields are being filled, and switched on at the end of the
        // constructor, so that it does not come to life with references still null.
        queueObject->SetActive(false);
        queue = queueObject->AddComponent<PlayerBubbles>();
        screen->queue = queue;

        GameObject* factoryObject = GameObject::Create("BubbleFactory");
        factoryObject->SetActive(false);
        factory = factoryObject->AddComponent<BubbleFactory>();
        factory->GameLogic = logic;
        factory->BubblePool = pools;
        factory->PlayerBubbles = queue;
        for (auto& pool : pools->ColorBubblePools)
            factory->Allpool.emplace_back(&pool->gameObject());

        queue->GameScreen = screenObject;
        queue->GameLogic = logic;
        queue->BubblePool = pools;
        queue->BubbleFactory = factory;
        queue->Shooter = shooter;
        queue->EnergyOrb = orb;
        queue->EnergyOrbFill = orbFill;
        queue->SwapBubblesIcon = swapIcon;
        queue->LoadAlready = charged;
        queue->numBubblesText = countText;
        queue->primaryBubblePivot = &RectTransform::Of(*GameObject::Find("Launcher"));
        queue->secondaryBubblePivot = &RectTransform::Of(*GameObject::Find("NextSlot"));
        // BuildAim has already switched the shooter on, but no frame has run yet, so these
        // references are in place before its first one.
        shooter->GameScreen = screenObject;
        shooter->PlayerBubbles = queue;
        shooter->PrimaryBubblePivot = queue->primaryBubblePivot;

        GameObject* detectorObject = GameObject::Create("InputDetector");
        detector = detectorObject->AddComponent<InputDetector>();
        detector->gameScreen = screenObject;
        detector->playerBubbles = queue;
        detector->shooter = shooter;
        detector->swapBubblesIcon = swapIcon;
        // The detector's energyOrb is the LoadAlready object, which starts inactive, and not the
        // EnergyOrb that the queue holds. The two have the same place and size on the canvas.
        detector->energyOrb = charged;

        keys = GameObject::Create("KeyboardAim")->AddComponent<KeyboardAim>();
        keys->Shooter = shooter;
        keys->PlayerBubbles = queue;

        scroll = GameObject::Create("GameScroll")->AddComponent<GameScroll>();
        scroll->gameScreen = screenObject;
        logic->gameScreen = screen;
        logic->gameScroll = scroll;
        logic->playerBubbles = queue;
        logic->bubbleFactory = factory;

        GameObject* starObject = GameObject::Create("StarEnergy");
        stars = starObject->AddComponent<StarEnergy>();
        stars->PlayerBubbles = queue;
        stars->StarEnergyObj = &RectTransform::Of(*orb);

        // The factory goes first because the queue points to it. The frame that follows lets the
        // components start, so the shooter has moved the walls to the screen edges before a test
        // lays out its board.
        factoryObject->SetActive(true);
        queueObject->SetActive(true);
        harness.Frames(1);
    }
    // This body runs before the members are destroyed, so the listeners are dropped while the
    // engine is still there, and no message sent during its teardown can reach them.
    ~ShootingScene() { MessageCenter::ClearALLMessageListener(); }

    void BuildCanvas() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        Transform* root = &canvasObject->transform();
        // Interface units are screen pixels here: world (x, y) is pixel (120x + 540, 120y + 960).
        Rect("Launcher", root, WorldToCanvas({0.0f, -6.0f}), {96.0f, 96.0f});
        Rect("NextSlot", root, WorldToCanvas({-1.5f, -6.6f}), {80.0f, 80.0f});
        swapIcon = Rect("SwapIcon", root, WorldToCanvas({-2.6f, -6.8f}), {80.0f, 80.0f});
        swapIcon->AddComponent<Image>();
        orb = Rect("EnergyOrb", root, WorldToCanvas({2.6f, -6.8f}), {100.0f, 100.0f});
        orb->AddComponent<Image>();
        GameObject* fill = Rect("Fill", &orb->transform(), {0.0f, 0.0f}, {90.0f, 90.0f});
        orbFill = fill->AddComponent<Image>();
        // The fill covers most of the orb (90 of 100 units each way), so it must not take pointer
        // hits in the orb's place.
        orbFill->raycastTarget = false;
        charged = Rect("LoadAlready", root, WorldToCanvas({2.6f, -6.8f}), {100.0f, 100.0f});
        charged->AddComponent<Image>();
        charged->SetActive(false);
        GameObject* countHolder =
            Rect("Count", root, WorldToCanvas({0.0f, -7.4f}), {120.0f, 60.0f});
        GameObject* label = Rect("Label", &countHolder->transform(), {0.0f, 0.0f}, {120.0f, 60.0f});
        countText = label->AddComponent<Text>();
        countText->raycastTarget = false;
    }

    // Only scales, because the result is an offset from the screen centre: {-1.5, -6.6} gives
    // {-180, -792}, which is pixel (360, 168). The factor holds for this camera size and screen
    // height only.
    static Vector2 WorldToCanvas(Vector2 world) { return {world.x * 120.0f, world.y * 120.0f}; }

    static GameObject* Rect(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform& rt = RectTransform::Of(*go);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return go;
    }

    // The position is local, so with a null parent, as for TopWall, it is the world position. A
    // null tag leaves the tag alone. The box is a trigger: it can be detected but pushes nothing
    // back.
    static GameObject* Box(const std::string& name, Transform* parent, Vector2 localAt,
                           Vector2 size, const char* layer, const char* tag = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(localAt);
        go->SetLayer(LayerMask::NameToLayer(layer));
        if (tag) go->SetTag(tag);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(true);
        return go;
    }

    // Walls start away from the edges; the shooter moves them there when it starts. Each
    // bounce strip's inner side stands where a bubble's centre turns in flight.
    void BuildWalls() {
        // 4.5 - 4.1 = 0.4, half a bubble.
        float strip = 4.5f - kBounceX;
        GameObject* left = GameObject::Create("LeftWall");
        left->transform().SetPosition({-3.0f, 0.0f});
        // The body spans local x from -1 to 0 and the strip from 0 to 0.4, so the wall object's
        // own x is the face between them. Once the wall stands at -4.5, the strip's inner side is
        // at -4.1, which is -kBounceX. The right wall mirrors this with the signs turned.
        Box("Body", &left->transform(), {-0.5f, 0.0f}, {1.0f, 40.0f}, "Wall");
        Box("Strip", &left->transform(), {strip * 0.5f, 0.0f}, {strip, 40.0f}, "Return",
            "LeftReturn");
        GameObject* right = GameObject::Create("RightWall");
        right->transform().SetPosition({3.0f, 0.0f});
        Box("Body", &right->transform(), {0.5f, 0.0f}, {1.0f, 40.0f}, "Wall");
        Box("Strip", &right->transform(), {-strip * 0.5f, 0.0f}, {strip, 40.0f}, "Return",
            "RightReturn");
        // One unit high and centred on 8.5, so its lower face lies at y = 8, the upper edge of the
        // view.
        Box("TopWall", nullptr, {0.0f, 8.5f}, {20.0f, 1.0f}, "Wall");
    }

    // Starts active but fully transparent. The tests tell a shown marker from a hidden one by its
    // alpha, so that is the value to keep at zero here.
    static GameObject* Marker(const std::string& name, const char* sprite) {
        GameObject* go = GameObject::Create(name);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->color.a = 0.0f;
        return go;
    }

    // The renderer sits on the child and not on the segment itself. BuildAim and the tests reach
    // it with GetChild(0), so Dots must stay the first child.
    static GameObject* Segment(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        GameObject* dots = GameObject::Create("Dots", &go->transform());
        auto* r = dots->AddComponent<SpriteRenderer>();
        r->SetSprite("aim_dot");
        r->color.a = 0.0f;
        dots->AddComponent<AimDots>();
        return go;
    }

    void BuildAim() {
        // The name matters: GameHarness finds the shooter by it for AimPointForAngle,
        // AimPointForCell and ShootAt.
        GameObject* shooterObject = GameObject::Create("Shooter");
        shooterObject->SetActive(false);
        // The same world point as the Launcher rectangle in BuildCanvas. Move both together, or
        // the aim and the waiting bubble part company.
        shooterObject->transform().SetPosition({0.0f, -6.0f});
        ray0 = Segment("ShootRay", &shooterObject->transform());
        ray1 = Segment("ReturnRay1", nullptr);
        ray2 = Segment("ReturnRay2", nullptr);
        ray3 = Segment("ReturnRay3", nullptr);
        bounce1 = Marker("ReturnRayPoint1", "aim_bounce");
        bounce2 = Marker("ReturnRayPoint2", "aim_bounce");
        bounce3 = Marker("ReturnRayPoint3", "aim_bounce");
        endMarker = Marker("BobOrWallPoint", "aim_end");
        // Far below the view, whose lower edge is y = -8.
        endMarker->transform().SetPosition({0.0f, -20.0f});
        GameObject* colour = GameObject::Create("RayColour");
        rayColor = colour->AddComponent<ChangeRayColor>();
        // Segments and markers share one list of sprites. The landing marker, made further down,
        // is left out of it.
        for (GameObject* s : {ray0, ray1, ray2, ray3})
            rayColor->Sprites.emplace_back(
                s->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>());
        for (GameObject* m : {bounce1, bounce2, bounce3, endMarker})
            rayColor->Sprites.emplace_back(m->GetComponent<SpriteRenderer>());
        shooter = shooterObject->AddComponent<Shooter>();
        shooter->ShootRay = ray0;
        shooter->ReturnRay1 = ray1;
        shooter->ReturnRay2 = ray2;
        shooter->ReturnRayPoint1 = bounce1;
        shooter->ReturnRayPoint2 = bounce2;
        shooter->ReturnRay3 = ray3;
        shooter->ReturnRayPoint3 = bounce3;
        shooter->BobOrWallPoint = endMarker;
        shooter->ChangeColorObj = colour;
        landing = Marker("LandingMarker", "bubble_white");
        shooter->LandingMarker = landing;
        shooter->LeftWall = GameObject::Find("LeftWall");
        shooter->RightWall = GameObject::Find("RightWall");
        shooterObject->SetActive(true);
    }

    // Lays out a board from rows of letters, one per cell (even rows kColumns wide, odd rows
    // one less): K black, B blue, N brown, G green, O orange, P pink, U purple, R red, W white,
    // Y yellow, '.' empty. Row 0 is the top; the lowest row sits above the base line.
    void Board(const std::vector<std::string>& rows, int extraRows = 0) {
        // A string may be shorter than its row, and the remaining cells stay empty; a single "."
        // therefore stands for a whole empty row. It must not be longer than the row, since its
        // index is used directly on tilePositions and level.Tiles. The board needs at least one
        // row, because the top line is placed from cell (0, 0).
        int count = static_cast<int>(rows.size());
        level = Level(count + extraRows, kColumns);
        layout.TileWidth = kTile;
        layout.TileHeight = kTile;
        layout.TotalWidth = kTile * kColumns * GameplayConstants::TileWidthMultiplier;
        // Counts only the rows given as strings. The extraRows add empty cells to the level
        // without changing this height.
        layout.TotalHeight =
            kTile * static_cast<float>(count) * GameplayConstants::TileHeightMultiplier;
        layout.BaseLineY =
            camera
                ->ScreenToWorldPoint({0.0f, GameplayConstants::BottomPivotHeight *
                                                static_cast<float>(camera->pixelHeight())})
                .y;
        // Replaces each row with an empty one, so positions from an earlier board are not kept in
        // front of the new ones.
        tilePositions.assign(static_cast<std::size_t>(level.Rows), {});
        for (int r = 0; r < level.Rows; ++r)
            for (int c = 0; c < level.WidthOf(r); ++c)
                tilePositions[static_cast<std::size_t>(r)].push_back(
                    LevelUtils::CellPosition(layout, r, c));
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
                char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (ch == '.') continue;
                ColorBubble* b =
                    Colour(Letter(ch),
                           tilePositions[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                // The cell is recorded twice, in the bubble and in level.Tiles, and the two must
                // agree.
                b->Row = r;
                b->Column = c;
                level.Tiles[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b;
            }
        info.Rows = level.Rows;
        info.Columns = kColumns;
        // A goal out of reach keeps the level in play while the tests shoot.
        info.Goals = {CollectBubblesGoal{ColorBubbleType::Yellow, 500}};
        // Hands over the scene's own level once it is filled. The tests look for a settled shot
        // with level.GetTile, so the rules have to work on this object.
        logic->SetGameInfo(level, info, layout, tilePositions, {});
        topLine = GameObject::Create("TopLine(Clone)");
        // 0.6 of a tile is 0.48 above the centres of the top row, just clear of the bubbles' upper
        // edge at 0.4.
        topLine->transform().SetPosition({0.0f, tilePositions[0][0].y + kTile * 0.6f});
        scroll->SetGameInfo(level, kTile, tilePositions, topLine, {});
    }

    // Any letter without a case gives Red, which is how 'R' is handled, so a mistyped letter shows
    // up as a red bubble and not as an error. Board skips '.' before it gets here.
    static ColorBubbleType Letter(char ch) {
        switch (ch) {
            case 'K':
                return ColorBubbleType::Black;
            case 'B':
                return ColorBubbleType::Blue;
            case 'N':
                return ColorBubbleType::Brown;
            case 'G':
                return ColorBubbleType::Green;
            case 'O':
                return ColorBubbleType::Orange;
            case 'P':
                return ColorBubbleType::Pink;
            case 'U':
                return ColorBubbleType::Purple;
            case 'W':
                return ColorBubbleType::White;
            case 'Y':
                return ColorBubbleType::Yellow;
            default:
                return ColorBubbleType::Red;
        }
    }

    // Takes a bubble from the pool of its colour and only places it in the world. Entering it in
    // level and setting Row and Column is left to the caller, as Board does.
    ColorBubble* Colour(ColorBubbleType type, Vector2 at) {
        auto* b = pools->GetColorBubblePool(type)->GetObject()->GetComponent<ColorBubble>();
        b->GameLogic = logic;
        b->transform().SetPosition(at);
        return b;
    }

    // Hands the level to the queue and the shooter and loads the first two bubbles, as the
    // level controller does after its intro. Colours come from the level's list when given.
    void StartLevel(int shots,
                    std::vector<ColorBubbleType> colours = {
                        ColorBubbleType::Red, ColorBubbleType::Blue, ColorBubbleType::Green}) {
        // Board must have run before this, since the row count and the level passed on come from
        // it. The info is completed before the first call that receives it.
        info.Number = 7;
        info.NumBubbles = shots;
        info.Rows = level.Rows;
        info.Columns = kColumns;
        info.AvailableColors = colours;
        factory->PreLevelInitialize(info);
        factory->PostLevelInitialize(level);
        shooter->Initialize(kTile);
        queue->Initialize(info);
        // The queue gets its shot count from Initialize, and the factory has been given the
        // colours and the board by now, so the first bubbles can be made. The game is started only
        // once they are loaded.
        queue->BirthFirstBubble();
        logic->StartGame();
        harness.Frames(2);
    }

    Bubble* Primary() const { return queue->primaryBubble.get(); }
    Bubble* Secondary() const { return queue->secondaryBubble.get(); }
    // To follow a shot, keep this pointer before the release, as SuperAimTest does, and compare it
    // with the tile afterwards.
    Bubble* Current() const { return queue->currentBubble.get(); }

    Vector2 ToScreen(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    Vector2 LauncherScreen() const { return ToScreen(queue->PrimarySlot()); }

    // A full gesture: press just above the launcher (off any bubble), drag to the point, and
    // optionally release.
    void Aim(Vector2 screenPoint) {
        // 130 pixels are about 1.08 units, while the Launcher rectangle reaches only 48 pixels
        // above its centre. The pointer is still down on return, so a test can examine the line
        // first; harness.Release() then ends the gesture.
        Vector2 start = LauncherScreen() + Vector2{0.0f, 130.0f};
        harness.Press(start);
        harness.DragTo(screenPoint, 3);
    }

    HeadlessAudioDevice& audio() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    // Counts every play of the name so far. To check a single step, take the number before and
    // after it: 2 and then 3 means one more play.
    std::size_t SoundsNamed(std::string_view name) { return audio().PlayedNamed(name).size(); }
};

}  // namespace qy::test
