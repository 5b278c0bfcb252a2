// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

#include "app/Backend.h"
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace spotfive {

// The desktop's backends: a window through SDL, or headless (the null devices, or the SDL
// renderer offscreen when the run takes screenshots). Null, with the problem written to stderr,
// when no window can be opened.
std::unique_ptr<Backend> OpenDesktopBackend(engine::Engine& world, const Options& options,
                                            bool screenshots);

// The desktop's services: the host stand-in, the gallery folder, the desktop's browser for web
// addresses, HTTP over libcurl, the web view, and for a script the faults of the data folder's
// disk. Headless runs stay off the network and keep saved pictures inside the data folder, so
// tests touch nothing of the user's.
void AddDesktopServices(engine::Engine& world, const Options& options,
                        const std::filesystem::path& dataDir);

}  // namespace spotfive
