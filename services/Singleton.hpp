#pragma once

namespace qy {

// A class-wide instance made by default construction on first access.
template <class T>
class Singleton {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }

  protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace qy
