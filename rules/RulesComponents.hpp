#pragma once

namespace qy {

class ComponentRegistry;

// Declares the rules folder's components for templates.
void RegisterRulesComponents(ComponentRegistry& registry);

}  // namespace qy
