// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/DataController.h"
#include "game/LogicController.h"

namespace spotfive {

// Reaches the game controller's private steps from the tests of this folder (one definition
// for the whole test executable: add to it, do not define another).
struct LogicControllerTestAccess {
    static void Select(LogicController& c, int id) {
        c.dataSelectedLevel = c.dataController->GetXMLLevelData(id);
    }
    static void SetStateLoadingDirectly(LogicController& c) { c.SetStateLoadingDirectly(); }
    static void SetStateLevelsDirectly(LogicController& c) { c.SetStateLevelsDirectly(); }
    static void SetModal(LogicController& c, ModalCodes code) { c.SetModal(code); }
    static int GetNextLevelId(LogicController& c) { return c.GetNextLevelId(); }
    static int RandomHiddenDiff(LogicController& c) { return c.GameRandomHiddenDiff(); }
    static void SetGameTime(LogicController& c, float seconds) { c.gameTime = seconds; }
    static void SetModalShowLike(LogicController& c, bool v) { c.modalShowLike = v; }
    static void SetDiffFound(LogicController& c, int id) { c.gameDiffStatus[id - 1] = 1; }
    static void SetViewState(LogicController& c, States s) { c.viewState = s; }
    static void SetGameRunning(LogicController& c, bool v) { c.gameRunning = v; }
};

}  // namespace spotfive
