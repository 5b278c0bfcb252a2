// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace spotfive {

// What a script's `disk` lines do to the game's data folder, provided to the world by the
// application (the script player knows no operating system):
//     engine.services.Own<spotfive::ScriptDisk>(std::make_shared<MyDisk>(...));
// Faults: "full" (writes to files fail as on a full disk), "readonly" (the folder and its
// files cannot be written), "remove" (the folder is deleted with all it holds), "ok" (there is
// room again and the folder may be written; a deleted folder stays deleted). Without one, a
// `disk` line fails saying so.
class ScriptDisk {
public:
    virtual ~ScriptDisk() = default;
    // "" when done, else why it could not be done.
    virtual std::string Apply(const std::string& fault) = 0;
    // The folder the faults act on, for messages.
    virtual std::string Folder() const = 0;
};

}  // namespace spotfive
