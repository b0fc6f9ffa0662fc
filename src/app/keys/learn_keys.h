#pragma once

// `korvel-kds --learn-keys`: asks for the key of every action on a window of its own, writes the
// key map file and ends, instead of starting the display.
namespace learn_keys {

// Runs the questions in the application already made; the process's exit code.
[[nodiscard]] int run();

} // namespace learn_keys
