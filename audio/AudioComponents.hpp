#pragma once

namespace qy {

class ComponentRegistry;

// Makes the sound layer's components known to templates and content scenes.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace qy
