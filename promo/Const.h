// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace spotfive {

// The host bridge's command codes and message keys, the switch-state request's identifiers,
// and the process-wide switches that a switch-state reply sets.
class Const {
public:
    // Command codes; a code travels as its decimal text in the "cmd" member.
    static constexpr int NATIVE_CMD_INIT = 1;
    static constexpr int NATIVE_CMD_INIT_AD = 2;  // sent once at creation, with "exit"
    static constexpr int NATIVE_CMD_HIDE_COVER = 3;
    static constexpr int NATIVE_CMD_VIBRATE = 4;
    static constexpr int NATIVE_CMD_SHOW_MORE = 5;
    static constexpr int CMD_SHOW_VIEDO = 6;  // show a rewarded video
    static constexpr int CMD_SHOW_INTERSTITIAL = 7;
    static constexpr int CMD_CLOSE_VIEDO = 8;         // host to game, carries "flag"
    static constexpr int CMD_CLOSE_INTERSTITIAL = 9;  // host to game, carries "flag"
    static constexpr int CMD_SHOW_BANNER = 10;
    static constexpr int CMD_HIDE_BANNER = 11;
    static constexpr int CMD_CLICK_YINSI = 30;  // open the privacy page

    static constexpr const char* CMD = "cmd";
    static constexpr const char* EXIT = "exit";
    static constexpr const char* FLAG = "flag";
    static constexpr const char* FLAG_TRUE = "1";
    static constexpr const char* FLAG_FALSE = "0";

    // The host's methods.
    static constexpr const char* HOST_SET_LISTENER = "setListener";
    static constexpr const char* HOST_RECEIVE_MESSAGE = "receiveZorvaMessage";

    // The switch-state request. The server's address comes from the promo settings; only
    // the path is fixed.
    static constexpr int GAME_ID = 1020;
    static constexpr int PLAT_ID = 1117;
    static constexpr int VERSION_CODE = 1100;
    static constexpr const char* SERVER_PATH = "/s/SwitchingState.aspx";

    // Process-wide switches: they keep their values for the whole process; nothing stores them.
    static inline bool adShow = false;
    static inline bool permanent_banner = false;
    static inline bool inference_status = false;
    static inline bool little_native_ad = false;
    static inline bool box_status = false;
    static inline bool table_screen = false;
    static inline int table_screen_rate = 50;
    static inline int interstitialRate = 0;
    static inline int notchHeight = 0;
    static inline bool forceToExit = false;
    static inline bool excludeForce = true;
    static inline bool autoVedio = false;

    // Puts every switch back to its default (tests, which run several worlds in one process).
    static void ResetSwitches();
};

}  // namespace spotfive
