#pragma once

namespace qy {

class ComponentRegistry;

// Declares the economy folder's components (the lives countdown) for templates.
void RegisterEconomyComponents(ComponentRegistry& registry);

}  // namespace qy
