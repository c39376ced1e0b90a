#pragma once

namespace qy {

class ComponentRegistry;

// Declares the goal and score widgets for templates.
void RegisterWidgetComponents(ComponentRegistry& registry);

}  // namespace qy
