// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

#include "promo/PlatData.h"

namespace spotfive {

// The declared shape of a switch-state reply. RequestServer reads the reply as plain JSON and
// fills no record; this documents the members the server sends.
struct ServerData {
    std::string gameid;
    std::string gamename;
    std::string platid;
    std::string platname;
    std::string status;
    std::map<std::string, PlatData> data;  // by entry id ("1002", "1011", "1014", ...)
    std::string Versionnumber;
};

}  // namespace spotfive
