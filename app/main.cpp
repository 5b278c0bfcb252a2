// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "spot_version.h"

// Turns the command line into either a printed answer or a running game. Parse errors go to
// standard error together with the usage text, while help and version go to standard output; these
// cases return their exit code before a GameApp is built. Run leaves the switch, and the app's own
// result becomes the exit code.
int main(int argc, char** argv) {
    // Skips the program name. With argc 0 the range starts and ends at argv, so the list is empty
    // rather than starting past its end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string program = argc > 0 ? argv[0] : "spotfive";
    const auto parsed = spotfive::CommandLine::Parse(args);
    switch (parsed.action) {
        case spotfive::CommandLine::Action::Error:
            std::cerr << "spotfive: " << parsed.error << "\n\n"
                      << spotfive::CommandLine::Usage(program);
            return spotfive::CommandLine::kExitUsage;
        case spotfive::CommandLine::Action::Help:
            std::cout << spotfive::CommandLine::Usage(program);
            return spotfive::CommandLine::kExitOk;
        case spotfive::CommandLine::Action::Version:
            std::cout << "spotfive " << SPOT_VERSION_STRING << "\n"
                      << "Copyright (C) 2026 Spot Five contributors\n"
                      << "The code: GPL-3.0-or-later, the GNU General Public License, version 3 or "
                         "later.\n"
                      << "The levels, pictures, sprites, sounds and words: CC-BY-SA-4.0, Creative "
                         "Commons\nAttribution-ShareAlike 4.0 International.\n"
                      << "This is free software: you are free to change and redistribute it.\n"
                      << "There is NO WARRANTY, to the extent permitted by law.\n";
            return spotfive::CommandLine::kExitOk;
        case spotfive::CommandLine::Action::Run:
            break;
    }
    try {
        spotfive::GameApp app(parsed.options);
        return app.Run();
    } catch (const std::exception& e) {
        // The app has already been destroyed by unwinding when this message is printed.
        std::cerr << "spotfive: " << e.what() << '\n';
        return spotfive::CommandLine::kExitFailure;
    }
}
