// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LangMgr.h"

#include <utility>

namespace spotfive {

namespace {

// Keys are exact English label texts; " skip?" begins with a space on purpose.
const std::pair<const char*, const char*> kChinese[] = {
    {"- tap to play -", "点击开始"},
    {"quit the game?", "真的要离开吗？"},
    {"(hold down for 3 seconds)", "按住3秒"},
    {"delete saved data", "删除保存的数据"},
    {"look at both images and touch their differences on any of them",
     "仔细观看两张图片，触摸任何一处不同的地方"},
    {"pinch the pictures to zoom in or out", "双指可以实现图片的放大和缩小"},
    {"you can use hints when you're stuck!", "当你陷入困境的时候可以使用提示"},
    {"running out of time will lower your score and failing too much will make you lose",
     "时间不会降低你的分数，但失败太多会使你失败"},
    {"level", "关卡"},
    {"LEVEL", "关卡"},
    {"PAUSE", "暂停"},
    {"resume?", "继续？"},
    {"quit this level?", "要退出当前关吗？"},
    {"YAAAY!", "干得漂亮！"},
    {"lives", "生命"},
    {"time", "时间"},
    {"hints", "提示"},
    {"YOU LOSE", "失败"},
    {"try again?", "再试一次？"},
    {" skip?", "跳过？"},
    {"modal", "特殊瓶子"},
    {"are you sure to proceed?", "你确定要继续吗?"},
    {"(this action can't be undone)", "(此操作无法恢复)"},
    {"saved data was deleted!", "已删除保存的数据!"},
};

}  // namespace

// Looks label texts up in a fixed table and hands back the key itself when it has no entry. init()
// must run before getWord() can translate anything; until then both maps are empty. The single
// instance is built on the first call.
LangMgr& LangMgr::Instance() {
    static LangMgr instance;
    return instance;
}

// emplace keeps the entry already there, so a second call changes nothing and a duplicate key
// later in the table is ignored.
void LangMgr::init() {
    for (const auto& [key, text] : kChinese) cn.emplace(key, text);
    for (const auto& [key, text] : kChinese) eng.emplace(key, key);
}

// Matching is exact, case included: "PAUSE" gives "暂停", but "Pause" comes back as "Pause".
std::string LangMgr::getWord(const std::string& key) const {
    const auto& dict = isCn ? cn : eng;
    auto it = dict.find(key);
    return it == dict.end() ? key : it->second;
}

}  // namespace spotfive
