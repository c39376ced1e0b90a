#pragma once

namespace qy {

// Which of the two volume groups a sound belongs to: the player sets effects and music
// apart.
enum class AudioBus { Effects = 0, Music = 1 };

}  // namespace qy
