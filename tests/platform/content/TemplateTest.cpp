/*
 * Takes JSON object trees through parsing, loading by key, instantiation and live copying, and
 * checks that fields and references are in place before the components wake. A test component
 * writes its Awake and OnEnable calls to one shared log and keeps what it saw through its target,
 * so order can be compared as well as values. Failures are checked as data: a failed template
 * carries a message and no nodes, and instantiating it gives null and adds no objects. The fixture
 * has to set the content root and register the test component before templates are read.
 */
#include "platform/content/Template.hpp"
#include "tests/support/BuildPaths.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Instantiate.hpp"
#include "platform/content/Resources.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "tests/support/GameHarness.hpp"

namespace qy {
namespace {

// One log serves every TestLinker in the process and outlives each test, so a test that compares
// it must start from a cleared log.
std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

enum class Mode { kIdle = 0, kAim = 1, kFire = 2 };

// A component with a field of every kind, which notes its hooks and what it saw in Awake.
class TestLinker : public Component {
  public:
    std::string label;
    // The references cover different cases: an object, a component on another object, the tree's
    // own root, an inactive child, and a list that may hold null.
    Ref<GameObject> target;
    Ref<SpriteRenderer> renderer;
    Ref<GameObject> self;
    Ref<GameObject> hidden;
    std::vector<Ref<GameObject>> list;
    int count = 0;
    float speed = 0.0f;
    Vector2 offset;
    Color tint;
    Mode mode = Mode::kIdle;

    // What Awake found: the label of the target's own TestLinker, if any.
    std::string targetLabelAtAwake = "<none>";

    void Awake() override {
        HookLog().push_back("Awake " + label);
        if (GameObject* t = target.get())
            if (auto* other = t->GetComponent<TestLinker>()) targetLabelAtAwake = other->label;
    }
    void OnEnable() override { HookLog().push_back("OnEnable " + label); }
};

// Never registered: copying an object that carries it must fail.
class Unregistered : public Component {};

// The strings are the keys that templates and ReadFields use. This runs before each test on the
// same global registry, so registering the type again must be harmless.
void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<TestLinker>("TestLinker")
        .Field("label", &TestLinker::label)
        .Field("target", &TestLinker::target)
        .Field("renderer", &TestLinker::renderer)
        .Field("self", &TestLinker::self)
        .Field("hidden", &TestLinker::hidden)
        .Field("list", &TestLinker::list)
        .Field("count", &TestLinker::count)
        .Field("speed", &TestLinker::speed)
        .Field("offset", &TestLinker::offset)
        .Field("tint", &TestLinker::tint)
        .Field("mode", &TestLinker::mode);
}

// Shared setup for the tests below. The content root, the registry and the hook log are all global
// state, so SetUp puts them into a known condition instead of relying on what an earlier test
// left.
class TemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old root has to be read before the next line replaces it, since TearDown hands it
        // back to whatever runs afterwards.
        savedRoot_ = Resources::ContentRoot();
        Resources::SetContentRoot(std::string(qy::test::FixturesDir()) + "/templates");
        RegisterTestComponents(ComponentRegistry::Global());
        HookLog().clear();
    }
    void TearDown() override { Resources::SetContentRoot(savedRoot_); }

    // Null goes in and null comes out, so a failed object lookup can be passed straight in and
    // shows up as a null linker.
    static TestLinker* LinkerOn(GameObject* g) {
        return g ? g->GetComponent<TestLinker>() : nullptr;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so its engine exists for
    // the whole test body.
    test::GameHarness harness_;
    std::filesystem::path savedRoot_;
};

// Paths given to Find start below the root and leave out its name. The expected values come from
// the Board fixture, and references are compared by address to prove that they lead into this new
// tree.
TEST_F(TemplateTest, InstantiateBuildsTheTreeWithFieldsAndReferencesByPath) {
    auto board = Resources::LoadTemplate("Prefabs/Board");
    ASSERT_TRUE(board->ok()) << board->error();
    GameObject* root = Instantiate(board);
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->name(), "Board(Clone)");
    EXPECT_EQ(root->tag(), "Board");
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(root->transform().localPosition(), Vector2(1, 2));
    EXPECT_FLOAT_EQ(root->transform().localRotation(), 90.0f);
    EXPECT_EQ(root->transform().localScale(), Vector2(2, 2));

    Transform* cell = root->transform().Find("Row/Cell");
    Transform* hidden = root->transform().Find("Hidden");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "Row");
    EXPECT_EQ(cell->localPosition(), Vector2(0, 0));
    EXPECT_EQ(root->transform().GetChild(0)->localPosition(), Vector2(0, 1));

    TestLinker* linker = LinkerOn(root);
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->label, "root");
    EXPECT_EQ(linker->target.get(), &cell->gameObject());
    EXPECT_EQ(linker->renderer.get(), cell->gameObject().GetComponent<SpriteRenderer>());
    EXPECT_EQ(linker->self.get(), root);
    EXPECT_EQ(linker->hidden.get(), &hidden->gameObject());
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[0].get(), &root->transform().GetChild(0)->gameObject());
    EXPECT_EQ(linker->list[1].get(), &cell->gameObject());
    // A null item keeps its place in the list as an empty reference; dropping it would make the
    // size 2 and shift later items.
    EXPECT_EQ(linker->list[2].get(), nullptr);
    EXPECT_EQ(linker->count, 7);
    EXPECT_FLOAT_EQ(linker->speed, 1.5f);
    EXPECT_EQ(linker->offset, Vector2(0.5f, -1.0f));
    EXPECT_EQ(linker->tint, Color::FromRgba8(255, 128, 0, 128));
    EXPECT_EQ(linker->mode, Mode::kFire);

    auto* sprite = cell->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_FALSE(sprite->flipY);
    EXPECT_EQ(sprite->size(), Vector2(0.5f, 0.25f));

    // The hidden child's reference to the root resolves although it never woke.
    TestLinker* hiddenLinker = LinkerOn(&hidden->gameObject());
    ASSERT_NE(hiddenLinker, nullptr);
    EXPECT_EQ(hiddenLinker->target.get(), root);
    // The component exists although it is disabled: the flag affects enabling, not creation.
    EXPECT_FALSE(cell->gameObject().GetComponent<TestLinker>()->enabled());
}

// Compares hook order and what Awake could see, which the check of finished fields in the previous
// test cannot show.
TEST_F(TemplateTest, EveryFieldIsSetBeforeTheFirstAwakeAndInactivePartsStayAsleep) {
    Transform* parent = &GameObject::Create("Holder")->transform();
    GameObject* root = Instantiate(Resources::LoadTemplate("Prefabs/Board"), parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), parent);

    // The root's Awake saw the label of a component on a later object; the disabled cell
    // linker woke (Awake runs on active objects) but did not enable; Hidden stayed asleep.
    EXPECT_EQ(LinkerOn(root)->targetLabelAtAwake, "cell");
    EXPECT_THAT(HookLog(), ::testing::ElementsAre("Awake root", "OnEnable root", "Awake cell"));
    GameObject& hidden = root->transform().Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden.activeSelf());
    // The global search passes over inactive objects, while the transform search two lines up
    // reaches the same child by its path.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);

    HookLog().clear();
    // Activation runs the Awake that was held back, and then OnEnable. The target was bound when
    // the tree was built, so the late Awake still finds the root's label.
    hidden.SetActive(true);
    EXPECT_THAT(HookLog(), ::testing::ElementsAre("Awake hidden", "OnEnable hidden"));
    EXPECT_EQ(LinkerOn(&hidden)->targetLabelAtAwake, "root");
}

TEST_F(TemplateTest, UnderAnInactiveParentNothingWakesUntilTheParentDoes) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    GameObject* root = Instantiate(Resources::LoadTemplate("Prefabs/Board"), &holder->transform());
    ASSERT_NE(root, nullptr);
    // activeSelf is the object's own flag and stays true under an inactive parent; the empty log
    // shows that waking depends on the parents as well.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(HookLog().empty());
    // Waking the parent gives the same order as instantiating under an active one, with the hidden
    // child still left asleep by its own flag.
    holder->SetActive(true);
    EXPECT_THAT(HookLog(), ::testing::ElementsAre("Awake root", "OnEnable root", "Awake cell"));
}

// One faulty template: the label printed when a check fails, the JSON to parse, and the complete
// message expected, compared word for word.
struct BadCase {
    const char* what;
    const char* text;
    const char* message;
};

// Field names, value kinds and references are all checked by Parse, before an object exists. The
// message is part of the contract, so a change of wording in the reader has to be matched here.
TEST_F(TemplateTest, BadTemplatesFailWithOneMessageNamingFileObjectAndField) {
    // Objects are named by their path from the top, as in "A/B". A child without a name is given
    // by its index instead, so the second one is "A/[1]", and a top object whose name is refused
    // becomes "(root)". That last case needs the raw string delimiter x, because the bracket and
    // quote after root would end a plain raw string early.
    const BadCase cases[] = {
        {"unknown component type",
         R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         R"(Bad.json: object "A/B": unknown component type "Nope")"},
        {"unknown field",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "colour": "#fff"}]})",
         R"(Bad.json: object "A": component "SpriteRenderer" field "colour": unknown field)"},
        {"float for an integer",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 1.5}]})",
         R"(Bad.json: object "A": component "SpriteRenderer" field "sortingOrder": expected integer, found number)"},
        {"number for text", R"({"name": "A", "components": [{"type": "TestLinker", "label": 3}]})",
         R"(Bad.json: object "A": component "TestLinker" field "label": expected text, found number)"},
        {"text for a flag",
         R"({"name": "A", "components": [{"type": "SpriteRenderer", "flipX": "yes"}]})",
         R"(Bad.json: object "A": component "SpriteRenderer" field "flipX": expected true or false, found text)"},
        {"short vector", R"({"name": "A", "components": [{"type": "TestLinker", "offset": [1]}]})",
         R"(Bad.json: object "A": component "TestLinker" field "offset": expected [x, y], found list)"},
        {"bad hex colour",
         R"({"name": "A", "components": [{"type": "TestLinker", "tint": "#12"}]})",
         R"(Bad.json: object "A": component "TestLinker" field "tint": expected colour "#rrggbb[aa]" or [r, g, b, a], found "#12")"},
        {"colour out of range",
         R"({"name": "A", "components": [{"type": "TestLinker", "tint": [2, 0, 0]}]})",
         R"(Bad.json: object "A": component "TestLinker" field "tint": colour parts are 0..1, found 2)"},
        {"missing reference",
         R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "TestLinker", "target": "@B/C"}]})",
         R"(Bad.json: object "A": component "TestLinker" field "target": no object at "@B/C")"},
        {"reference with the root's name",
         R"({"name": "A", "components": [{"type": "TestLinker", "target": "@A"}]})",
         R"(Bad.json: object "A": component "TestLinker" field "target": no object at "@A")"},
        {"reference without @",
         R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "TestLinker", "target": "B"}]})",
         R"(Bad.json: object "A": component "TestLinker" field "target": expected an object path starting with "@", found "B")"},
        {"component reference to an object without it",
         R"({"name": "A", "components": [{"type": "TestLinker", "renderer": "@"}]})",
         R"(Bad.json: object "A": component "TestLinker" field "renderer": object "@" has no SpriteRenderer)"},
        {"bad list item",
         R"({"name": "A", "components": [{"type": "TestLinker", "list": ["@", 3]}]})",
         R"(Bad.json: object "A": component "TestLinker" field "list": item 1: expected an object path "@..." or null, found number)"},
        {"unknown object field", R"({"name": "A", "positon": [0, 0]})",
         R"(Bad.json: object "A": unknown field "positon")"},
        {"bad position", R"({"name": "A", "children": [{"name": "B", "position": "top"}]})",
         R"(Bad.json: object "A/B": field "position": expected [x, y], found text)"},
        {"child without a name", R"({"name": "A", "children": [{"name": "B"}, {"active": true}]})",
         R"(Bad.json: object "A/[1]": missing field "name")"},
        {"name with a slash", R"({"name": "A/B"})",
         R"x(Bad.json: object "(root)": field "name": a name cannot be empty or hold "/")x"},
        {"component without a type", R"({"name": "A", "components": [{"label": "x"}]})",
         R"(Bad.json: object "A": component 0: missing field "type")"},
        {"bad enabled flag",
         R"({"name": "A", "components": [{"type": "TestLinker", "enabled": 1}]})",
         R"(Bad.json: object "A": component "TestLinker" field "enabled": expected true or false, found number)"},
        {"component named twice over",
         R"({"name": "A", "components": [{"component": 3, "type": "Image"}]})",
         R"(Bad.json: object "A": component 0: field "component": expected text, found number)"},
        {"a type field the component does not have",
         R"({"name": "A", "components": [{"component": "TestLinker", "type": 1}]})",
         R"(Bad.json: object "A": component "TestLinker" field "type": unknown field)"},
        {"not an object", "3", "Bad.json: expected an object at the top, found number"},
        {"malformed JSON", "{\"name\": \"A\",\n  }",
         "Bad.json: malformed JSON at line 2, column 3: syntax error while parsing object key - "
         "unexpected '}'; expected string literal"},
    };
    for (const BadCase& c : cases) {
        Template t = Template::Parse(c.text, "Bad.json");
        EXPECT_FALSE(t.ok()) << c.what;
        EXPECT_EQ(t.error(), c.message) << c.what;
        // A failure leaves no partial tree. In the first case object A is well formed and only its
        // child is wrong, yet A is not kept either.
        EXPECT_TRUE(t.nodes().empty()) << c.what;
    }
}

// Objects nested 20,000 deep (a hostile or broken file) are refused before the reader walks
// them, naming the file, the place and the field, instead of running out of stack.
TEST_F(TemplateTest, TemplatesNestedTooDeepAreRefusedWithFileAndField) {
    // Here the text is a std::string because it is assembled at run time; the literals of BadCase
    // can stay plain pointers.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each round opens an object and its children list, which is two levels in 27 characters. 64
    // rounds make 128 levels and end at column 1728, so the brace at column 1729 opens level 129
    // and is the place the message names.
    std::string objects;
    for (int i = 0; i < 20000; ++i) objects += R"({"name": "B", "children": [)";
    objects += R"({"name": "Leaf"})";
    for (int i = 0; i < 20000; ++i) objects += "]}";
    // The text before the brackets is 60 characters long and leaves three levels open: the object,
    // its components list and the component. 125 brackets bring that to 128 at column 185, so the
    // one at column 186 is refused. The limit therefore counts a field's value together with the
    // objects around it.
    const std::string value = R"({"name": "A", "components": [{"type": "TestLinker", "list": )" +
                              std::string(20000, '[') + std::string(20000, ']') + "}]}";
    // Object A and 40 nested ones, each with a children list, make 82 levels, below the limit of
    // 128. The innermost list stays empty, and the last closing pair belongs to A.
    std::string shallow = R"({"name": "A", "children": [)";
    for (int i = 0; i < 40; ++i) shallow += R"({"name": "B", "children": [)";
    for (int i = 0; i < 40; ++i) shallow += "]}";
    shallow += "]}";
    const Case cases[] = {
        {"children 20,000 deep", objects,
         R"(Bad.json: line 1, column 1729: field "children" nests deeper than 128 levels)"},
        {"a field's value 20,000 deep", value,
         R"(Bad.json: line 1, column 186: field "list" nests deeper than 128 levels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Template t = Template::Parse(c.text, "Bad.json");
        EXPECT_FALSE(t.ok());
        EXPECT_EQ(t.error(), c.message);
        EXPECT_TRUE(t.nodes().empty());
    }
    // Forty levels of objects are a deep but honest tree.
    Template ok = Template::Parse(shallow, "Deep.json");
    EXPECT_TRUE(ok.ok()) << ok.error();
    // The nodes of the whole tree are counted, not just the top one: A plus 40 nested objects.
    EXPECT_EQ(ok.nodes().size(), 41u);
}

// An Image's kind is its field "type": written with "component" naming the type, a template
// can set it.
TEST_F(TemplateTest, AComponentNamedByComponentLeavesTypeToItsField) {
    // With "component" present, "type" is no longer read as the component's type name, so its 1
    // reaches the Image as Filled. The first entry shows that the short form with "type" still
    // works beside it.
    const char* text = R"({"name": "Bar", "components": [
        {"type": "RectTransform"},
        {"component": "Image", "type": 1, "fillMethod": 1, "fillAmount": 0.25}]})";
    auto source = std::make_shared<const Template>(Template::Parse(text, "Prefabs/Bar.json"));
    ASSERT_TRUE(source->ok()) << source->error();
    GameObject* bar = Instantiate(source);
    ASSERT_NE(bar, nullptr);
    auto* image = bar->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Vertical);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(TemplateTest, AFailedTemplateFromContentInstantiatesNothingAndLogsItsMessage) {
    const std::string expected =
        R"(Popups/Broken.json: object "Broken/Buttons/Next": component "TestLinker" field "label": expected text, found number)";
    auto broken = Resources::LoadTemplate("Popups/Broken");
    EXPECT_EQ(broken->error(), expected);
    // Counted after loading, so the comparison below covers Instantiate alone.
    std::size_t before = harness_.engine().objectCount();
    // Clearing the record after the load means that the message found below was logged by
    // Instantiate, not by LoadTemplate.
    Debug::ClearRecord();
    EXPECT_EQ(Instantiate(broken), nullptr);
    EXPECT_EQ(harness_.engine().objectCount(), before);
    EXPECT_THAT(Debug::Lines(), ::testing::Contains(::testing::HasSubstr(expected)));

    auto missing = Resources::LoadTemplate("Popups/Nowhere");
    // Without a file to name, the message starts with the bare key; the broken template above is
    // named with its extension.
    EXPECT_EQ(missing->error(), "Popups/Nowhere: no template with this key in content");
    // A key that leaves the content folder still yields a template object, one that is not ok, so
    // callers can ask for ok() without testing for null first.
    EXPECT_FALSE(Resources::LoadTemplate("../Popups/Broken")->ok());
}

TEST_F(TemplateTest, GoodTemplatesAreKeptPerKey) {
    auto first = Resources::LoadTemplate("Prefabs/Board");
    // Compares pointers, not contents: a second request for the key must return the very same
    // template.
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Board"), first);
    Resources::ClearTemplateCache();
    // Since first still holds the old template, its memory cannot be reused, and a different
    // pointer really means that the file was loaded again.
    EXPECT_NE(Resources::LoadTemplate("Prefabs/Board"), first);
}

// Asks for a template from inside Update and notes the frames.
class AsyncAsker : public Component {
  public:
    // -1 stands for "not yet" in both frame numbers, which keeps an undelivered load apart from
    // one that arrived in some frame.
    long askedIn = -1;
    long deliveredIn = -1;
    std::shared_ptr<const Template> got;
    void Update() override {
        // Update runs every frame; without this guard each frame would ask again and overwrite
        // askedIn.
        if (askedIn >= 0) return;
        askedIn = engine().clock().frameCount;
        // The callback runs in a later frame, when the component may already be gone. It therefore
        // carries a Ref to it and tests that before touching members through the captured this.
        Resources::LoadAsync("Prefabs/Board", [this, self = Ref<Component>(this)](auto t) {
            if (!self) return;
            deliveredIn = engine().clock().frameCount;
            got = std::move(t);
        });
    }
};

// Callers may rely on the callback not running inside their own call, so state they set just after
// asking is in place when it arrives.
TEST_F(TemplateTest, AsyncLoadCompletesOnALaterFrame) {
    auto* asker = GameObject::Create("Asker")->AddComponent<AsyncAsker>();
    // The first frame runs Update and asks; the second delivers. Asked in frame n, the template
    // arrives in frame n + 1.
    harness_.Frames(1);
    ASSERT_GE(asker->askedIn, 1);
    EXPECT_EQ(asker->got, nullptr) << "delivered within the frame it was asked in";
    harness_.Frames(1);
    EXPECT_EQ(asker->deliveredIn, asker->askedIn + 1);
    ASSERT_NE(asker->got, nullptr);
    EXPECT_TRUE(asker->got->ok());

    // Asked between frames: not within the call, and a failure arrives as a failure.
    std::shared_ptr<const Template> failed;
    // The lambda writes to a local by reference, so the frame that delivers has to run before the
    // test returns.
    Resources::LoadAsync("Popups/Broken", [&](auto t) { failed = std::move(t); });
    EXPECT_EQ(failed, nullptr);
    harness_.Frames(1);
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->ok());
    EXPECT_THAT(failed->error(), ::testing::StartsWith("Popups/Broken.json: object"));
}

// Copies a tree that was changed after it was built, to tell copying live state from building the
// template again.
TEST_F(TemplateTest, CopyingALiveObjectMapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = Instantiate(Resources::LoadTemplate("Prefabs/Board"));
    ASSERT_NE(original, nullptr);
    // This reference now leads out of the tree being copied, so the copy has no counterpart to map
    // it to and must keep pointing at the same object.
    LinkerOn(&original->transform().Find("Row/Cell")->gameObject())->target = outside;
    // The template gives 7, so finding 11 in the copy proves that the value came from the live
    // object.
    LinkerOn(original)->count = 11;
    Transform* holder = &GameObject::Create("Holder")->transform();
    // Drops the hooks of the original, which carry the same labels as those of the copy and would
    // otherwise be mixed into the comparison.
    HookLog().clear();

    GameObject* copy = Instantiate(original, holder);
    ASSERT_NE(copy, nullptr);
    // The suffix is added to the name of the object being copied, which already had one from the
    // template.
    EXPECT_EQ(copy->name(), "Board(Clone)(Clone)");
    EXPECT_EQ(copy->transform().parent(), holder);
    EXPECT_EQ(copy->transform().localPosition(), Vector2(1, 2));
    EXPECT_EQ(copy->tag(), "Board");
    Transform* cell = copy->transform().Find("Row/Cell");
    Transform* hidden = copy->transform().Find("Hidden");
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    TestLinker* linker = LinkerOn(copy);
    EXPECT_EQ(linker->count, 11);
    // Inner references must lead to the copy's own cell. One still aimed at the original's cell
    // would look right by label, which is why addresses are compared.
    EXPECT_EQ(linker->target.get(), &cell->gameObject());
    EXPECT_EQ(linker->renderer.get(), cell->gameObject().GetComponent<SpriteRenderer>());
    EXPECT_EQ(linker->self.get(), copy);
    EXPECT_EQ(linker->list[1].get(), &cell->gameObject());
    EXPECT_EQ(LinkerOn(&cell->gameObject())->target.get(), outside);
    EXPECT_FALSE(LinkerOn(&cell->gameObject())->enabled());
    EXPECT_EQ(cell->gameObject().GetComponent<SpriteRenderer>()->sortingOrder, 4);
    // Fields were in place before the copy woke, as with a template.
    EXPECT_EQ(linker->targetLabelAtAwake, "cell");
    EXPECT_THAT(HookLog(), ::testing::ElementsAre("Awake root", "OnEnable root", "Awake cell"));

    // Reading fields back gives references as paths inside the object's own tree.
    auto hiddenFields =
        ComponentRegistry::Global().ReadFields(*LinkerOn(&hidden->gameObject()), copy);
    EXPECT_EQ(hiddenFields["target"], "@");
    EXPECT_EQ(hiddenFields["label"], "hidden");
    auto rootFields = ComponentRegistry::Global().ReadFields(*linker, copy);
    EXPECT_EQ(rootFields["list"], nlohmann::json::parse(R"(["@Row", "@Row/Cell", null])"));
    // A colour reads back as a list of its four parts, whichever form a template used for it.
    EXPECT_EQ(rootFields["tint"].size(), 4u);
    // This target lies outside the cell and no root is passed, so there is no path to write and
    // the reference reads back as null.
    EXPECT_EQ(ComponentRegistry::Global().ReadFields(*LinkerOn(&cell->gameObject()))["target"],
              nullptr);
}

// The unregistered component sits on a child, so looking at the top object alone would miss it.
// The unchanged object count shows that no half-made copy stays behind.
TEST_F(TemplateTest, CopyingAnObjectWithAnUnregisteredComponentFails) {
    GameObject* original = GameObject::Create("Odd");
    GameObject::Create("Child", &original->transform())->AddComponent<Unregistered>();
    std::size_t before = harness_.engine().objectCount();
    Debug::ClearRecord();
    EXPECT_EQ(Instantiate(original, nullptr), nullptr);
    EXPECT_EQ(harness_.engine().objectCount(), before);
    // The last log line is printed to help when the check fails. The test for empty comes first
    // because back() on an empty vector is undefined.
    EXPECT_TRUE(Debug::Contains(
        R"(Instantiate: cannot copy object "Odd/Child": its component Unregistered is not registered)"))
        << (Debug::Lines().empty() ? "" : Debug::Lines().back());
}

// This test registers no builder for either scene, so both names have to be found as templates in
// content.
TEST_F(TemplateTest, ScenesWithoutABuilderComeFromContent) {
    harness_.BootScene("Arena");
    EXPECT_EQ(harness_.engine().activeScene(), "Arena");
    EXPECT_TRUE(harness_.engine().HasScene("Arena"));
    EXPECT_FALSE(harness_.engine().HasScene("Nowhere"));
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(LinkerOn(player)->target.get(), &player->transform().Find("Gun")->gameObject());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 6.0f);
    EXPECT_EQ(Camera::main()->gameObject().name(), "Main Camera");

    Debug::ClearRecord();
    // The outcome is read after a frame has run, not straight after the LoadScene call.
    harness_.engine().LoadScene("BadArena");
    harness_.Frames(1);
    EXPECT_TRUE(Debug::Contains(
        R"(Scenes/BadArena.json: object "Player": component "TestLinker" field "target": no object at "@Nope")"));
    // Nothing is left to run: the engine says which scene failed and asks to stop.
    EXPECT_EQ(harness_.engine().failedScene(), "BadArena");
    EXPECT_TRUE(harness_.engine().quitRequested());
    // The engine does not fall back to Arena: after the failed load no scene is active.
    EXPECT_EQ(harness_.engine().activeScene(), "");
}

// The object is already active, so its new component wakes within Add. The label in "Awake made"
// shows that the fields were filled before that.
TEST_F(TemplateTest, TheRegistryMakesComponentsByNameWithFieldsSetBeforeAwake) {
    GameObject* live = GameObject::Create("Live");
    std::string error;
    Component* made = ComponentRegistry::Global().Add(
        *live, "TestLinker", {{"label", "made"}, {"count", 3}, {"tint", "#00ff00"}}, &error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made, live->GetComponent<TestLinker>());
    EXPECT_EQ(LinkerOn(live)->count, 3);
    EXPECT_EQ(LinkerOn(live)->tint, Color::FromRgba8(0, 255, 0));
    EXPECT_THAT(HookLog(), ::testing::ElementsAre("Awake made", "OnEnable made"));

    // The wording matches the template errors without the file and object in front, as no file is
    // involved here.
    const std::pair<nlohmann::json, const char*> bad[] = {
        {{{"count", "three"}},
         R"(component "TestLinker" field "count": expected integer, found text)"},
        {{{"speeed", 1}}, R"(component "TestLinker" field "speeed": unknown field)"},
    };
    for (const auto& [fields, message] : bad) {
        EXPECT_EQ(ComponentRegistry::Global().Add(*live, "TestLinker", fields, &error), nullptr);
        EXPECT_EQ(error, message);
    }
    EXPECT_EQ(ComponentRegistry::Global().Add(*live, "Nope", {}, &error), nullptr);
    EXPECT_EQ(error, R"(unknown component type "Nope")");
    // The two refused additions of a TestLinker left nothing on the object; the one found is the
    // component made at the start.
    EXPECT_EQ(live->GetComponents<TestLinker>().size(), 1u);
}

}  // namespace
}  // namespace qy
