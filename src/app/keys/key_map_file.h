#pragma once

#include "app/keys/key_map.h"

#include <QString>

// The installer's key map, a text file in the user's configuration directory
// ($XDG_CONFIG_HOME/korvel-kds/teclas.conf, else ~/.config/korvel-kds/teclas.conf).
namespace key_map_file {

[[nodiscard]] QString path();

// The defaults with the file's lines applied. A missing file is the defaults; every line that was
// skipped is reported on the console.
[[nodiscard]] KeyMap load();

// Writes the map (folders made as needed); false with `error` set when it could not.
[[nodiscard]] bool save(const KeyMap& map, QString* error = nullptr);

} // namespace key_map_file
