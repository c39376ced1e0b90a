#pragma once

namespace qy {

class ComponentRegistry;

// Declares the interface components and the fields templates may set on them (popups and
// content scenes are made of these). Registering twice is harmless.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace qy
