#pragma once
// Screens and transitions for the screen and navigation tests: a transition that answers set
// times and counts its calls, a screen that counts its Init and back-key calls, and templates
// that build a screen with such transitions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Element.h"
#include "engine/Template.h"
#include "toolkit/transitions/Transition.h"

namespace tells::test {

class FakeTransition : public Transition {
public:
    float inAnswer = 0;
    float outAnswer = 0;
    int ins = 0;
    int outs = 0;

    float In() override {
        ++ins;
        isIn = true;
        Transition::In();
        return inAnswer;
    }
    float Out() override {
        ++outs;
        isIn = false;
        Transition::Out();
        return outAnswer;
    }
};

class ProbeScreen : public Screen {
public:
    using Screen::Continue;
    int inits = 0;
    int backs = 0;
    int continues = 0;

    void Init() override {
        ++inits;
        Screen::Init();
    }
    void Continue() override {
        ++continues;
        Screen::Continue();
    }
    void BackButtonPressed() override {
        ++backs;
        Screen::BackButtonPressed();
    }
    std::vector<Transition*> Listed() const {
        std::vector<Transition*> out;
        for (const auto& t : transitions) out.push_back(t.Get());
        return out;
    }
};

/// A child element named `name` with a FakeTransition that goes out in `outTime`.
inline FakeTransition& AddFakeTransition(Element& parent, const std::string& name, float outTime,
                                         float inTime = 0) {
    FakeTransition& t = parent.CreateChild(name).AddComponent<FakeTransition>();
    t.outAnswer = outTime;
    t.inAnswer = inTime;
    return t;
}

/// A screen template named `name` whose copies hold a ProbeScreen and one FakeTransition per
/// out-time ("Part0", "Part1", ...); `setup` sets the copy up further.
inline TemplateRef ScreenTemplate(const std::string& name, std::vector<float> outTimes = {},
                                  std::function<void(ProbeScreen&)> setup = {}) {
    return Template::Make(name, [outTimes, setup](Element& root) {
        ProbeScreen& screen = root.AddComponent<ProbeScreen>();
        for (std::size_t i = 0; i < outTimes.size(); ++i) {
            AddFakeTransition(root, "Part" + std::to_string(i), outTimes[i]);
        }
        if (setup) setup(screen);
    });
}

}  // namespace tells::test
