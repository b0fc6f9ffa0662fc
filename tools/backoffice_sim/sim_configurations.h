#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

// The display configurations the back office publishes, by name ("Teste", "Cozinha", "Bar",
// "Movimento" (the busiest screen), and
// "Defeituosa", which is published but is not a configuration any display can read).
[[nodiscard]] std::vector<std::string> configurationNames();

// The configuration document as JSON text, looked up by name regardless of letter case, as the
// back office's database does.
[[nodiscard]] std::optional<std::string> configurationText(const std::string& name);

} // namespace sim
