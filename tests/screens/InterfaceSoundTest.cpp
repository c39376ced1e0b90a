/*
 * Checks which sounds the interface plays by reading back the clip names recorded by the headless
 * audio device. Sounds are started in three ways: by the defaults of a button or popup, by a step
 * in a template's click list and by an event in an animation clip. The tests clear the record just
 * before the action they examine, then compare the whole list, so an extra sound fails as surely
 * as a missing one. The last two tests also feed in malformed steps and events and expect parsing
 * to refuse them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/PlaySound.hpp"
#include "audio/SoundPlayer.hpp"
#include "audio/SoundSystem.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudioDevice.hpp"
#include "platform/content/Instantiate.hpp"
#include "platform/content/Template.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "screens/AnimatedButton.hpp"
#include "screens/Popup.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// The interface's own sounds: a button clicks and a popup announces itself without the screen
// that made them doing anything.
class InterfaceSoundTest : public ::testing::Test {
  protected:
    // The sound system and player are set up before a test creates its buttons or popups, and one
    // frame runs so that the new objects are in place.
    void SetUp() override {
        SoundSystem::CreateInScene();
        SoundPlayer::Initialize();
        harness.Frames(1);
    }
    HeadlessAudioDevice& device() { return *harness.engine().GetSystem<AudioSystem>().recording(); }
    // Copies the clip names in the order the device holds them, so comparisons cover order and
    // repeats as well as names.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& p : device().played()) names.push_back(p.clip);
        return names;
    }
    // Hands the click straight to the button instead of going through a pointer press, so no
    // canvas or screen position is needed.
    void Click(AnimatedButton& button) {
        PointerEventData data;
        data.button = PointerEventData::Button::Left;
        button.OnPointerClick(data);
    }
    test::GameHarness harness;
};

TEST_F(InterfaceSoundTest, AButtonClicksAndAPopupPlaysAsItOpensUnlessToldOtherwise) {
    struct Case {
        const char* name;
        bool isPopup;
        const char* sound;  // nullptr: the component's own default
        std::vector<std::string> played;
    };
    // A null sound leaves the component's default alone, while an empty string is assigned and
    // silences it. That is why the loop tests the pointer and not the text.
    const Case cases[] = {
        {"a button as made", false, nullptr, {"Click"}},
        {"a silent button", false, "", {}},
        {"a button with its own sound", false, "Popup", {"Popup"}},
        {"a popup as made", true, nullptr, {"Popup"}},
        {"a silent popup", true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device().ClearRecord();
        GameObject* object = GameObject::Create(c.name);
        if (c.isPopup) {
            auto* popup = object->AddComponent<Popup>();
            // A popup sounds as it opens, so its sound has to be chosen before the first frame. A
            // button sounds only once it is clicked.
            if (c.sound) popup->OpenSound = c.sound;
            harness.Frames(1);
        } else {
            auto* button = object->AddComponent<AnimatedButton>();
            if (c.sound) button->ClickSound = c.sound;
            harness.Frames(1);
            Click(*button);
            harness.Frames(1);
        }
        EXPECT_EQ(Played(), c.played);
        // Removes the object and lets a frame pass before the next case clears the record, so that
        // cases do not overlap.
        GameObject::Destroy(object);
        harness.Frames(1);
    }
}

TEST_F(InterfaceSoundTest, ATemplateStepPlaysTheSoundItNames) {
    // A button whose click runs PlaySound.Play with an argument, as a template writes it.
    const char* text = R"({"name": "Chime", "components": [
        {"type": "PlaySound"},
        {"type": "AnimatedButton", "ClickSound": "",
         "onClick": [{"target": "@", "action": "PlaySound.Play", "argument": "Popup"}]}]})";
    // The button's own ClickSound is empty in this template, so the one "Popup" expected below can
    // only come from the click step.
    auto source = std::make_shared<const Template>(Template::Parse(text, "Prefabs/Chime.json"));
    ASSERT_TRUE(source->ok()) << source->error();
    GameObject* chime = Instantiate(source);
    ASSERT_NE(chime, nullptr);
    harness.Frames(1);
    device().ClearRecord();
    Click(*chime->GetComponent<AnimatedButton>());
    // A button runs its actions a short time after the click, so a single frame would be too early
    // to look.
    harness.RunFor(0.2f);
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup"});

    struct Bad {
        const char* step;
        const char* inError;
    } bad[] = {
        {R"({"target": "@", "action": "PlaySound.Play"})", "needs an \"argument\""},
        {R"({"target": "@", "action": "PlaySound.Play", "argument": 3})", "needs an \"argument\""},
        {R"({"target": "@", "action": "AnimatedButton.Press", "argument": "x"})",
         "takes no \"argument\""},
    };
    // Each faulty step is placed in an otherwise valid template, so the refusal comes from the
    // step. The cases cover an argument that is absent, one that is a number instead of text, and
    // one given to an action that takes none.
    for (const Bad& b : bad) {
        std::string withStep = std::string(R"({"name": "B", "components": [{"type": "PlaySound"},
            {"type": "AnimatedButton", "onClick": [)") +
                               b.step + "]}]}";
        Template t = Template::Parse(withStep, "Prefabs/B.json");
        EXPECT_FALSE(t.ok()) << b.step;
        EXPECT_NE(t.error().find(b.inError), std::string::npos) << t.error();
    }
}

// A clip can play a sound at a time of its own through the same actions templates bind.
TEST_F(InterfaceSoundTest, AnAnimationClipPlaysTheSoundItsEventNamesAtItsTime) {
    std::string error;
    auto controller = AnimatorController::Parse("Chime", R"({"states": {"Ring": {"clip": {
        "length": 0.5, "events": [{"time": 0.25, "action": "PlaySound.Play", "argument": "Popup"}]}}}})",
                                                error);
    ASSERT_TRUE(controller) << error;
    GameObject* chime = GameObject::Create("Chime");
    chime->AddComponent<PlaySound>();
    chime->AddComponent<Animator>()->SetController(controller);
    harness.Frames(1);
    device().ClearRecord();
    // The event is due at 0.25 s. At 0.2 s nothing may have played, and 0.1 s later, at about 0.3
    // s, it must have played once.
    harness.RunFor(0.2f);
    EXPECT_TRUE(Played().empty());
    harness.RunFor(0.1f);
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup"});
    // Runs far past the clip's length of 0.5 s, to show that the event fires once and is not
    // repeated after the end.
    harness.RunFor(1.0f);
    EXPECT_EQ(Played(), std::vector<std::string>{"Popup"});

    // Events are checked against the actions as template steps are.
    struct Bad {
        const char* event;
        const char* inError;
    } bad[] = {
        {R"({"time": 0, "action": "PlaySound.Ring", "argument": "Popup"})",
         "event 0: unknown action \"PlaySound.Ring\""},
        {R"({"time": 0, "action": "PlaySound.Play"})", "needs an \"argument\""},
        {R"({"time": 0, "action": "Popup.Close", "argument": "now"})", "takes no \"argument\""},
    };
    for (const Bad& b : bad) {
        // The event goes into a controller with a single state "A", which gives the error a known
        // clip name to mention.
        std::string json =
            std::string(R"({"states": {"A": {"clip": {"events": [)") + b.event + "]}}}}";
        // A bad event makes the whole controller fail to parse. The error has to name the
        // controller and the clip as well as the fault, so that the author of the file can find
        // it.
        EXPECT_EQ(AnimatorController::Parse("Bad", json, error), nullptr) << b.event;
        EXPECT_NE(error.find("Animations/Bad: clip \"A\" "), std::string::npos) << error;
        EXPECT_NE(error.find(b.inError), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qy
