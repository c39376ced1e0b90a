#pragma once

namespace qy {

// Makes every game component type known to the template loader, so templates can name them.
// Each folder has its own registration function; this calls them all, once per process.
class GameComponents {
  public:
    static void RegisterAll();
};

}  // namespace qy
