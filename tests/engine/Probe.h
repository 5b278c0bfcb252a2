// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace testing_probe {

// A component that records every hook it receives into a shared journal.
class Probe : public engine::Component {
    SPOT_COMPONENT(Probe)
public:
    // Borrowed from the test, not owned. While it is null the hooks still run but leave no record.
    std::vector<std::string>* journal = nullptr;
    std::string label = "p";
    int number = 0;
    float ratio = 0.f;
    bool flag = false;
    std::string word;
    engine::Color tint;
    engine::Vec2 spot;
    engine::ObjectRef other;
    engine::Ref<Probe> peer;
    engine::Event onPoke;
    std::vector<int> list;
    bool throwInUpdate = false;

    void Note(const std::string& what) {
        // Entries read label, dot, hook: a probe labelled "a" writes "a.Start".
        if (journal) journal->push_back(label + "." + what);
    }
    void Ping() { Note("Ping"); }
    // Records its argument too, so SetNumber(3) on the default label gives "p.SetNumber(3)".
    void SetNumber(int n) {
        number = n;
        Note("SetNumber(" + std::to_string(n) + ")");
    }
    void Say(std::string w) {
        word = w;
        Note("Say(" + w + ")");
    }
    // Throws without a note, so a call leaves no entry in the journal.
    void Boom() { throw std::runtime_error("boom"); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Noted before the throw, so a failing Update still shows in the journal.
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("update failed");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// These names are what scene text uses, such as "label". The journal and throwInUpdate are left
// out and can only be set from code. Inline, because several test files include this header.
inline void Probe::Describe(engine::TypeInfo<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("number", &Probe::number)
        .Field("ratio", &Probe::ratio)
        .Field("flag", &Probe::flag)
        .Field("word", &Probe::word)
        .Field("tint", &Probe::tint)
        .Field("spot", &Probe::spot)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("onPoke", &Probe::onPoke)
        .Field("list", &Probe::list)
        .Op("Ping", &Probe::Ping)
        .Op("SetNumber", &Probe::SetNumber)
        .Op("Say", &Probe::Say)
        .Op("Boom", &Probe::Boom);
}

}  // namespace testing_probe
