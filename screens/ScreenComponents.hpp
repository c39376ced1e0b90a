#pragma once

namespace qy {

class ComponentRegistry;

// Declares the screen components and their template fields, and the actions that
// templates may bind to event lists ("Popup.Close" ...). Start-up calls it once.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace qy
