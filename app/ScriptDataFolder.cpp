// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScriptDataFolder.h"

namespace spotfive {

// Turns the fault word of a script into the matching call and hands back its string; an unknown
// word touches nothing and returns a message naming it.
std::string ScriptDataFolder::Apply(const std::string& fault) {
    if (fault == "full") return faults.Fill();
    if (fault == "readonly") return faults.MakeReadOnly();
    if (fault == "remove") return faults.Remove();
    if (fault == "ok") return faults.Restore();
    return "'" + fault + "' is not a disk fault";
}

}  // namespace spotfive
