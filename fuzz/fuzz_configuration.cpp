// The game's configuration file and the services' settings.
#include "fuzz/FuzzInput.hpp"
#include "level/content/GameConfiguration.hpp"
#include "level/content/GameConfigurationResult.hpp"
#include "services/ServiceSettings.hpp"

// The same bytes feed both parsers. Their results are ignored: a run looks for crashes, hangs and
// sanitizer reports, not for correct values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qy::fuzz::QuietLog();
    std::string_view text = qy::fuzz::Text(data, size);
    qy::GameConfiguration::Parse(text, "Config/GameConfiguration.json");
    qy::ServiceSettings::Parse(text);
    return 0;
}
