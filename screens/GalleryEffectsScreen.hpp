#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "screens/BaseScreen.hpp"

namespace qy {

class Animator;
class GameObject;
class RectTransform;
class StarFlight;

// The Gallery's effects page: every burst prefab in a grid cell over the picture it
// bursts from, replayed every kReplayPeriod; every animator clip looping on a sample
// sprite; and a star flying along its curve to a target. Particles are world objects and
// draw under the interface, so the grid lives in the world (the camera's background is the
// board) and the canvas holds only the title, the names and the back button.
class GalleryEffectsScreen : public BaseScreen {
  public:
    static constexpr const char* kSceneName = "GalleryEffects";
    static constexpr int kColumns = 5;
    static constexpr float kReplayPeriod = 1.5f;
    // The effect prefabs shown, by template name under Prefabs/.
    static const std::vector<std::string>& EffectPrefabs();
    // The clips shown, each on its sample.
    static const std::vector<std::string>& Clips();

    void Start() override;
    void Update() override;

    int cellCount() const { return static_cast<int>(cells_.size()); }

  private:
    struct Step {
        float at;          // seconds into the cell's cycle
        std::string kind;  // "trigger", "play", "rest"
        std::string value;
    };
    struct Cell {
        std::string name;
        Ref<GameObject> root;
        Ref<GameObject> source;  // hidden while its burst plays
        Ref<GameObject> effect;
        Ref<Animator> animator;
        Ref<StarFlight> star;
        Vector2 starFrom, starTo;
        Vector2 restScale = Vector2::one();
        std::vector<Step> steps;
        float period = kReplayPeriod;
        float time = 0.0f;
    };

    void BuildCanvas(RectTransform& root);
    Vector2 CellCentre(int index) const;
    void AddLabel(RectTransform& root, const std::string& text, Vector2 world);
    Cell& NewCell(const std::string& name, int index);
    void AddEffectCell(const std::string& prefab, int index);
    void AddStarCell(int index);
    void AddClipCell(const std::string& clip, int index);
    void Advance(Cell& cell, float from, float to);
    void Run(Cell& cell, const Step& step);

    std::vector<Cell> cells_;
    Vector2 gridTopLeft_{};
    Vector2 cellSize_{};
};

}  // namespace qy
