#pragma once

namespace qy {

class ComponentRegistry;

// Makes the interface, animation and effect components available to templates by name,
// with their designer-set fields.
class UiComponents {
  public:
    static void Register(ComponentRegistry& registry);
};

}  // namespace qy
