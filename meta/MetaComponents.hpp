#pragma once

namespace qy {

// Registers the map's components (and the actions their buttons bind) with the global
// registry, after the lower folders' ones; once per process.
class MetaComponents {
  public:
    static void RegisterAll();
};

}  // namespace qy
