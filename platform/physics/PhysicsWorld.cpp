#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "platform/core/GameObject.hpp"
#include "platform/debug/Debug.hpp"
#include "platform/loop/Engine.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace qy {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Half size of the box searched around a query point; TestPoint decides.
constexpr float kPointSlop = 0.0001f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

struct PhysicsWorld::Impl {
    struct BodyRecord;

    struct FixtureRecord {
        Collider2D* collider = nullptr;
        BodyRecord* owner = nullptr;
        b2Fixture* fixture = nullptr;
        // Order of enabling; ties between overlapping colliders are broken by it.
        std::uint64_t serial = 0;
        // Switched off, its Box2D fixture not yet taken out (see RetireFixture): queries and
        // contacts pass it by, and its collider may already be gone.
        bool retired = false;
    };

    struct BodyRecord {
        GameObject* object = nullptr;
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        std::vector<std::unique_ptr<FixtureRecord>> fixtures;
        // The transform as last pushed to or read from the body: a difference means game
        // code moved the object.
        Vector2 syncedPosition{};
        float syncedRotation = 0.0f;
        Vector2 syncedScale{1.0f, 1.0f};
        // The transform's world stamp when the synced values were last compared with it;
        // while it stays, the step's sync has nothing to compare.
        std::uint32_t syncedStamp = 0;
        bool stampValid = false;
        // No collider and no rigidbody at the moment (a pooled copy put away, a bubble whose
        // collider is off): the Box2D body is kept, switched off in Box2D, for the object's
        // next use; whoever brings it back sets it up again (ApplyBodySettings).
        bool idle = false;
    };

    struct PendingContact {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    // Only queues: Box2D forbids touching the world from inside its callbacks, and game code
    // reacting to a contact may well do so.
    struct ContactQueue : b2ContactListener {
        std::vector<PendingContact> pending;
        void BeginContact(b2Contact* contact) override {
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor()) return;
            auto* ra = reinterpret_cast<FixtureRecord*>(fa->GetUserData().pointer);
            auto* rb = reinterpret_cast<FixtureRecord*>(fb->GetUserData().pointer);
            if (!ra || !rb || ra->retired || rb->retired) return;
            pending.push_back({ra->collider, rb->collider});
        }
    };

    explicit Impl(Engine& e) : engine(e), world(b2Vec2(0.0f, -9.81f)) {
        // A resting board is hundreds of overlapping trigger bodies; letting them sleep keeps
        // Box2D from re-testing every neighbour pair each step. Whatever game code does to a
        // body (teleport, new or changed collider, new settings) wakes it, so no contact of
        // such a change is missed, and a moving shot keeps its contacts awake.
        world.SetAllowSleeping(true);
        world.SetContactListener(&contacts);
    }

    ~Impl() {
        world.SetContactListener(nullptr);
        // Components that outlive the world must not reach for records that are gone.
        for (auto& record : bodies) {
            if (record->rigidbody) record->rigidbody->inWorld_ = nullptr;
            for (auto& f : record->fixtures) f->collider->inWorld_ = nullptr;
        }
    }

    Engine& engine;
    b2World world;
    ContactQueue contacts;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::unordered_map<const GameObject*, BodyRecord*> bodyOf;
    // Fixtures switched off since the last step, still in Box2D, and records free for reuse.
    std::vector<std::unique_ptr<FixtureRecord>> retiring;
    std::vector<std::unique_ptr<FixtureRecord>> spareFixtures;
    int liveFixtures = 0;
    std::uint64_t nextSerial = 0;
    int liveBodies = 0;
    bool queriesHitTriggers = true;

    BodyRecord& EnsureBody(GameObject& object) {
        if (auto it = bodyOf.find(&object); it != bodyOf.end()) {
            BodyRecord& kept = *it->second;
            if (kept.idle) {
                kept.idle = false;
                ++liveBodies;
                // Where the object is now, as a new body would start.
                const Transform& t = object.transform();
                kept.syncedPosition = t.position();
                kept.syncedRotation = t.rotation();
                kept.syncedScale = t.lossyScale();
                kept.stampValid = false;
                kept.body->SetTransform(ToB2(kept.syncedPosition), kept.syncedRotation * kDegToRad);
                kept.body->SetLinearVelocity(b2Vec2_zero);
                kept.body->SetAngularVelocity(0.0f);
            }
            return kept;
        }
        auto record = std::make_unique<BodyRecord>();
        record->object = &object;
        const Transform& t = object.transform();
        record->syncedPosition = t.position();
        record->syncedRotation = t.rotation();
        record->syncedScale = t.lossyScale();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(record->syncedPosition);
        def.angle = record->syncedRotation * kDegToRad;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
        record->body = world.CreateBody(&def);
        BodyRecord* raw = record.get();
        bodies.push_back(std::move(record));
        bodyOf[&object] = raw;
        ++liveBodies;
        return *raw;
    }

    // A body left with nothing on it goes idle rather than away: objects switch colliders
    // off and on all the time (a bubble bursting, a pooled copy put away and taken again),
    // and making and destroying Box2D bodies for that is the dearest part of it. An idle body
    // is switched off in Box2D (no fixtures, so that costs nothing) and keeps its type and
    // settings until it is used again: whichever of collider or rigidbody comes first then
    // sets it up as it needs.
    bool DropBodyIfUnused(BodyRecord& record) {
        if (!record.fixtures.empty() || record.rigidbody || record.idle) return false;
        record.idle = true;
        --liveBodies;
        record.body->SetEnabled(false);
        return true;
    }

    std::unique_ptr<FixtureRecord> NewFixtureRecord() {
        if (spareFixtures.empty()) return std::make_unique<FixtureRecord>();
        std::unique_ptr<FixtureRecord> f = std::move(spareFixtures.back());
        spareFixtures.pop_back();
        *f = FixtureRecord{};
        return f;
    }

    // A collider switched off leaves our records at once, and Box2D before the next step:
    // bursting and falling bubbles switch theirs off by the hundred in the middle of a frame,
    // and Box2D takes them out cheaper in one go than one by one with the world's bookkeeping
    // around each. Nothing in Box2D sees the difference: contacts are only made in a step,
    // and every query passes a retired fixture by.
    void RetireFixture(std::unique_ptr<FixtureRecord> f) {
        f->retired = true;
        f->collider = nullptr;
        retiring.push_back(std::move(f));
    }

    void DestroyRetired(BodyRecord* only) {
        if (retiring.empty()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < retiring.size(); ++i) {
            std::unique_ptr<FixtureRecord>& f = retiring[i];
            if (only && f->owner != only) {
                if (kept != i) retiring[kept] = std::move(f);
                ++kept;
                continue;
            }
            f->owner->body->DestroyFixture(f->fixture);
            spareFixtures.push_back(std::move(f));
        }
        retiring.resize(kept);
    }

    bool HasRetired(const BodyRecord& record) const {
        return std::any_of(retiring.begin(), retiring.end(),
                           [&](const auto& f) { return f->owner == &record; });
    }

    // The object itself is gone: its body goes for good.
    void DestroyBody(BodyRecord& record) {
        // Box2D frees the body's fixtures with it.
        retiring.erase(std::remove_if(retiring.begin(), retiring.end(),
                                      [&](const auto& f) { return f->owner == &record; }),
                       retiring.end());
        if (!record.idle) --liveBodies;
        world.DestroyBody(record.body);
        bodyOf.erase(record.object);
        auto it = std::find_if(bodies.begin(), bodies.end(),
                               [&](const auto& p) { return p.get() == &record; });
        // Erase in place (not swap) so the order of bodies, and with it the order in which
        // Box2D finds contacts, depends only on what the game did.
        bodies.erase(it);
    }

    // Box2D reports no contacts between kinematic and static bodies. A kinematic body made
    // only of triggers is therefore simulated as a weightless dynamic body: sensors are never
    // pushed, so it still moves only by its velocity and its transform.
    static b2BodyType BodyTypeFor(const BodyRecord& record) {
        const Rigidbody2D* rb = record.rigidbody;
        if (!rb) return b2_staticBody;
        if (rb->bodyType() == RigidbodyType2D::Dynamic) return b2_dynamicBody;
        bool allTriggers = std::all_of(
            record.fixtures.begin(), record.fixtures.end(),
            [](const std::unique_ptr<FixtureRecord>& f) { return f->fixture->IsSensor(); });
        return allTriggers ? b2_dynamicBody : b2_kinematicBody;
    }

    void ApplyBodySettings(BodyRecord& record) {
        b2Body* body = record.body;
        b2BodyType type = BodyTypeFor(record);
        if (body->GetType() != type) body->SetType(type);
        const Rigidbody2D* rb = record.rigidbody;
        bool kinematic = rb && rb->bodyType() == RigidbodyType2D::Kinematic;
        body->SetGravityScale(rb && !kinematic ? rb->gravityScale() : 0.0f);
        body->SetFixedRotation(rb && (kinematic || rb->freezeRotation()));
        body->SetEnabled(!rb || rb->simulated());
        body->SetAwake(true);
    }

    void BuildShape(const Collider2D& collider, Vector2 scale, b2CircleShape& circle,
                    b2PolygonShape& box, b2Shape*& out) {
        Collider2D::Shape s = collider.shape();
        Vector2 offset = Vector2::Scale(s.offset, scale);
        if (s.kind == Collider2D::Shape::Kind::Circle) {
            circle.m_p = ToB2(offset);
            circle.m_radius =
                std::max(s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0.001f);
            out = &circle;
        } else {
            float hx = std::max(0.5f * s.size.x * std::fabs(scale.x), 0.001f);
            float hy = std::max(0.5f * s.size.y * std::fabs(scale.y), 0.001f);
            box.SetAsBox(hx, hy, ToB2(offset), 0.0f);
            out = &box;
        }
    }

    void CreateFixture(FixtureRecord& f) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape* shape = nullptr;
        BuildShape(*f.collider, f.owner->syncedScale, circle, box, shape);
        b2FixtureDef def;
        def.shape = shape;
        def.density = 1.0f;
        def.friction = 0.4f;
        def.isSensor = f.collider->isTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&f);
        f.fixture = f.owner->body->CreateFixture(&def);
        f.owner->body->SetAwake(true);
    }

    // Changes the shape in place rather than remaking the fixture, so contacts that already
    // touch do not begin again.
    void ReshapeFixture(FixtureRecord& f) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape* shape = nullptr;
        BuildShape(*f.collider, f.owner->syncedScale, circle, box, shape);
        b2Shape* live = f.fixture->GetShape();
        if (live->GetType() == b2Shape::e_circle && shape == &circle) {
            *static_cast<b2CircleShape*>(live) = circle;
        } else if (live->GetType() == b2Shape::e_polygon && shape == &box) {
            *static_cast<b2PolygonShape*>(live) = box;
        }
        f.fixture->SetSensor(f.collider->isTrigger());
    }

    // Refreshes the broad-phase boxes and the mass after shapes changed.
    static void RefreshBody(BodyRecord& record) {
        b2Body* body = record.body;
        body->ResetMassData();
        body->SetTransform(body->GetPosition(), body->GetAngle());
        body->SetAwake(true);
    }

    void PushTransform(BodyRecord& record) {
        const Transform& t = record.object->transform();
        Vector2 scale = t.lossyScale();
        if (scale != record.syncedScale) {
            record.syncedScale = scale;
            for (auto& f : record.fixtures) ReshapeFixture(*f);
            if (!record.fixtures.empty()) RefreshBody(record);
        }
        Vector2 position = t.position();
        float rotation = t.rotation();
        // Scale, place and turn are all read: the stamp taken now covers them.
        record.syncedStamp = t.worldStamp();
        record.stampValid = true;
        if (position == record.syncedPosition && rotation == record.syncedRotation) return;
        record.syncedPosition = position;
        record.syncedRotation = rotation;
        record.body->SetTransform(ToB2(position), rotation * kDegToRad);
        record.body->SetAwake(true);
    }

    void SyncTransforms() {
        for (auto& record : bodies)
            if (!record->idle && !(record->stampValid &&
                                   record->syncedStamp == record->object->transform().worldStamp()))
                PushTransform(*record);
    }

    void PullTransforms() {
        for (auto& rec : bodies) {
            BodyRecord& record = *rec;
            if (record.idle || record.body->GetType() == b2_staticBody) continue;
            Vector2 position = FromB2(record.body->GetPosition());
            float rotation = record.body->GetAngle() * kRadToDeg;
            bool rotates = !record.body->IsFixedRotation();
            bool moved = position != record.syncedPosition;
            bool turned = rotates && std::fabs(rotation - record.syncedRotation) > 1e-4f;
            if (!moved && !turned) continue;
            Transform& t = record.object->transform();
            if (moved) t.SetPosition(position);
            if (turned) t.SetRotation(rotation);
            // Read back what the transform holds, so rounding through parents is not taken
            // for a teleport on the next sync.
            record.syncedPosition = t.position();
            record.syncedRotation = t.rotation();
            // The scale was not read here: the next sync compares all three again.
            record.stampValid = false;
        }
    }

    static BodyRecord* RecordOf(const Rigidbody2D& body) {
        return static_cast<BodyRecord*>(body.inWorld_);
    }

    static bool Usable(Collider2D* c) {
        return c && c->isActiveAndEnabled() && !c->gameObject().IsDestroying();
    }

    static void Deliver(Collider2D& receiver, Collider2D& other) {
        Ref<Collider2D> otherRef(&other);
        std::vector<Ref<Component>> comps;
        for (const auto& c : receiver.gameObject().components()) comps.emplace_back(c.get());
        Ref<Collider2D> receiverRef(&receiver);
        for (auto& ref : comps) {
            if (!Usable(otherRef.get()) || !Usable(receiverRef.get())) return;
            Component* c = ref.get();
            if (c && c->isActiveAndEnabled()) c->OnTriggerEnter2D(other);
        }
    }

    void DeliverContacts() {
        // Callbacks may cause more contacts only through the next step, so one pass is enough.
        std::vector<PendingContact> due;
        due.swap(contacts.pending);
        for (auto& pair : due) {
            Collider2D* a = pair.a.get();
            Collider2D* b = pair.b.get();
            if (!Usable(a) || !Usable(b)) continue;
            Deliver(*a, *b);
            a = pair.a.get();
            b = pair.b.get();
            if (!Usable(a) || !Usable(b)) continue;
            Deliver(*b, *a);
        }
    }

    bool Accepts(const FixtureRecord& f, int layerMask) const {
        if (f.retired) return false;
        const Collider2D* c = f.collider;
        return c && LayerMask::Contains(layerMask, c->gameObject().layer()) &&
               (queriesHitTriggers || !c->isTrigger()) && !c->gameObject().IsDestroying();
    }

    std::vector<FixtureRecord*> FixturesAt(Vector2 point, int layerMask) {
        struct Query : b2QueryCallback {
            const Impl* impl;
            b2Vec2 p;
            int mask;
            std::vector<FixtureRecord*> found;
            bool ReportFixture(b2Fixture* fixture) override {
                auto* f = reinterpret_cast<FixtureRecord*>(fixture->GetUserData().pointer);
                if (f && impl->Accepts(*f, mask) && fixture->TestPoint(p)) found.push_back(f);
                return true;
            }
        } query;
        query.impl = this;
        query.p = ToB2(point);
        query.mask = layerMask;
        b2AABB box;
        box.lowerBound = query.p - b2Vec2(kPointSlop, kPointSlop);
        box.upperBound = query.p + b2Vec2(kPointSlop, kPointSlop);
        world.QueryAABB(&query, box);
        std::sort(
            query.found.begin(), query.found.end(),
            [](const FixtureRecord* x, const FixtureRecord* y) { return x->serial < y->serial; });
        return std::move(query.found);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    impl_->queriesHitTriggers = queriesHitTriggers;
    impl_->DestroyRetired(nullptr);
    impl_->SyncTransforms();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->PullTransforms();
    impl_->DeliverContacts();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    // Components leave the world as they are disabled, before this; this only catches what
    // was left behind.
    auto it = impl_->bodyOf.find(&object);
    if (it == impl_->bodyOf.end()) return;
    Impl::BodyRecord& record = *it->second;
    impl_->liveFixtures -= static_cast<int>(record.fixtures.size());
    for (auto& f : record.fixtures) f->collider->inWorld_ = nullptr;
    record.fixtures.clear();
    if (record.rigidbody) record.rigidbody->inWorld_ = nullptr;
    record.rigidbody = nullptr;
    impl_->DestroyBody(record);
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction,
                                                   float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    if (!(direction.sqrMagnitude() > 1e-12f) || !(distance >= 0.0f) || std::isnan(origin.x) ||
        std::isnan(origin.y))
        return hits;
    impl_->queriesHitTriggers = queriesHitTriggers;
    impl_->SyncTransforms();
    Vector2 dir = direction.normalized();
    float length = std::min(distance, kMaxRayDistance);

    std::vector<const Collider2D*> inside;
    if (queriesStartInColliders) {
        for (Impl::FixtureRecord* f : impl_->FixturesAt(origin, layerMask)) {
            inside.push_back(f->collider);
            hits.push_back({f->collider, origin, -dir, 0.0f, 0.0f});
        }
    }
    if (length <= 0.0f) return hits;

    struct Cast : b2RayCastCallback {
        const Impl* impl;
        int mask;
        float length;
        const std::vector<const Collider2D*>* inside;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            auto* f = reinterpret_cast<Impl::FixtureRecord*>(fixture->GetUserData().pointer);
            if (!f || !impl->Accepts(*f, mask)) return -1.0f;
            if (std::find(inside->begin(), inside->end(), f->collider) != inside->end())
                return -1.0f;
            hits->push_back(
                {f->collider, FromB2(point), FromB2(normal), fraction * length, fraction});
            return 1.0f;  // keep going with the whole ray: we want every hit
        }
    } cast;
    cast.impl = impl_.get();
    cast.mask = layerMask;
    cast.length = length;
    cast.inside = &inside;
    cast.hits = &hits;
    impl_->world.RayCast(&cast, ToB2(origin), ToB2(origin + dir * length));
    std::stable_sort(
        hits.begin() + static_cast<std::ptrdiff_t>(inside.size()), hits.end(),
        [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
    return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask,
                                                       bool firstOnly) {
    impl_->queriesHitTriggers = queriesHitTriggers;
    impl_->SyncTransforms();
    std::vector<Collider2D*> found;
    for (Impl::FixtureRecord* f : impl_->FixturesAt(point, layerMask)) {
        found.push_back(f->collider);
        if (firstOnly) break;
    }
    return found;
}

bool PhysicsWorld::ColliderContains(const Collider2D& collider, Vector2 point) {
    auto* f = static_cast<Impl::FixtureRecord*>(collider.inWorld_);
    if (!f) return false;
    impl_->PushTransform(*f->owner);
    return f->fixture->TestPoint(ToB2(point));
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.inWorld_) return;
    Impl::BodyRecord& record = impl_->EnsureBody(collider.gameObject());
    // A collider switched off and on again between two steps: the old fixture goes first, so
    // the body's mass and its contacts are those of the new one alone.
    if (impl_->HasRetired(record)) impl_->DestroyRetired(&record);
    impl_->PushTransform(record);
    std::unique_ptr<Impl::FixtureRecord> f = impl_->NewFixtureRecord();
    f->collider = &collider;
    f->owner = &record;
    f->serial = impl_->nextSerial++;
    impl_->CreateFixture(*f);
    collider.inWorld_ = f.get();
    record.fixtures.push_back(std::move(f));
    ++impl_->liveFixtures;
    impl_->ApplyBodySettings(record);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    auto* f = static_cast<Impl::FixtureRecord*>(collider.inWorld_);
    if (!f) return;
    collider.inWorld_ = nullptr;
    Impl::BodyRecord& record = *f->owner;
    auto& list = record.fixtures;
    auto at = std::find_if(list.begin(), list.end(), [f](const auto& p) { return p.get() == f; });
    std::unique_ptr<Impl::FixtureRecord> own = std::move(*at);
    list.erase(at);
    --impl_->liveFixtures;
    impl_->RetireFixture(std::move(own));
    // A body left with nothing goes idle as it is; one that keeps a collider or its
    // rigidbody may change type (the rest may all be triggers now).
    if (!impl_->DropBodyIfUnused(record)) impl_->ApplyBodySettings(record);
}

void PhysicsWorld::ColliderChanged(Collider2D& collider) {
    auto* found = static_cast<Impl::FixtureRecord*>(collider.inWorld_);
    if (!found) return;
    Impl::FixtureRecord& f = *found;
    impl_->ReshapeFixture(f);
    Impl::RefreshBody(*f.owner);
    impl_->ApplyBodySettings(*f.owner);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& body) {
    Impl::BodyRecord& record = impl_->EnsureBody(body.gameObject());
    if (record.rigidbody && record.rigidbody != &body) {
        Debug::LogError("Rigidbody2D: " + body.gameObject().name() +
                        " already has a Rigidbody2D; the second one is ignored");
        return;
    }
    if (impl_->HasRetired(record)) impl_->DestroyRetired(&record);
    impl_->PushTransform(record);
    record.rigidbody = &body;
    body.inWorld_ = &record;
    impl_->ApplyBodySettings(record);
    record.body->SetLinearVelocity(ToB2(body.requestedVelocity()));
    record.body->SetAngularVelocity(0.0f);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& body) {
    Impl::BodyRecord* record = Impl::RecordOf(body);
    if (!record) return;
    body.inWorld_ = nullptr;
    record->rigidbody = nullptr;
    if (!impl_->DropBodyIfUnused(*record)) impl_->ApplyBodySettings(*record);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody2D& body) {
    if (Impl::BodyRecord* record = Impl::RecordOf(body)) impl_->ApplyBodySettings(*record);
}

bool PhysicsWorld::BodyVelocity(const Rigidbody2D& body, Vector2& velocity) const {
    Impl::BodyRecord* record = Impl::RecordOf(body);
    if (!record) return false;
    velocity = FromB2(record->body->GetLinearVelocity());
    return true;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody2D& body, Vector2 velocity) {
    if (Impl::BodyRecord* record = Impl::RecordOf(body))
        record->body->SetLinearVelocity(ToB2(velocity));
}

void PhysicsWorld::ApplyForce(Rigidbody2D& body, Vector2 force, bool impulse) {
    Impl::BodyRecord* record = Impl::RecordOf(body);
    if (!record) return;
    b2Body* b = record->body;
    if (impulse) {
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        b->ApplyForceToCenter(ToB2(force), true);
    }
}

int PhysicsWorld::bodyCount() const {
    return impl_->liveBodies;
}

int PhysicsWorld::colliderCount() const {
    return impl_->liveFixtures;
}

}  // namespace qy
