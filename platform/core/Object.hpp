#pragma once

#include <memory>

namespace qy {

// Base of everything that can be destroyed while others still point at it (objects and
// components). Each instance carries an alive token; weak handles (Ref) watch the token,
// so a handle to a destroyed instance answers "gone" instead of dangling.
class Object {
  public:
    Object() : alive_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> AliveToken() const { return alive_; }
    bool IsAlive() const { return alive_ != nullptr; }

  protected:
    // Called when destruction takes effect: every handle answers "gone" from here on.
    void MarkDead() { alive_.reset(); }

  private:
    std::shared_ptr<const void> alive_;
};

}  // namespace qy
