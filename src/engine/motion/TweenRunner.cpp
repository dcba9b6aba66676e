/*
 * Keeps one runner per application context and lets it drive the Tweeners that have work. Instance
 * finds or creates the runner, Register adds a Tweener to its list, and Update steps the list and
 * then drops Tweeners that are gone or idle. A Tweener's registered_ flag mirrors its place in the
 * list, so each path that removes a living Tweener must also clear it.
 */
#include "engine/motion/TweenRunner.h"

#include <mutex>
#include <typeindex>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/motion/Tweener.h"

namespace tells {

TweenRunner* TweenRunner::Instance(AppContext* context) {
    AppContext* ctx = context ? context : AppContext::CurrentOrNull();
    if (!ctx || ctx->TearingDown() || ctx->Ui().TearingDown()) return nullptr;
    std::lock_guard lock(ctx->ServiceLock());
    auto& record = ctx->Service(std::type_index(typeid(TweenRunner)));
    if (Component* existing = record.instance.Get()) return static_cast<TweenRunner*>(existing);
    // Set when an earlier runner was destroyed: this context then gets no second one.
    if (record.applicationIsQuitting) return nullptr;

    auto element = std::make_unique<Element>("(singleton) tells::TweenRunner");
    TweenRunner& runner = element->AddComponent<TweenRunner>();
    record.instance = runner.GetHandle<Component>();
    ctx->Ui().Root().AddChild(std::move(element));
    // Still valid after the move, which hands over ownership of the element but leaves it where it
    // is in memory.
    return &runner;
}

void TweenRunner::Register(Tweener& tweener) {
    // A second entry would step the Tweener twice a frame and run its tweens at double speed.
    if (tweener.registered_) return;
    tweener.registered_ = true;
    tweeners_.push_back(tweener.GetHandle<Tweener>());
    RequestFrame();
}

void TweenRunner::Update() {
    Clock& clock = GetInterface()->GetClock();
    const float dt = clock.DeltaTime();
    const std::int64_t frame = clock.FrameCount();
    // By index: a tween's callback may start tweens on other elements, which registers them.
    const std::size_t count = tweeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Tweener* tweener = tweeners_[i].Get()) tweener->Step(dt, frame);
    }
    std::erase_if(tweeners_, [](const Handle<Tweener>& handle) {
        Tweener* tweener = handle.Get();
        if (!tweener) return true;
        if (!tweener->tweens_.empty()) return false;
        // Without this, the next Start would take the Tweener for registered and its tweens would
        // never move.
        tweener->registered_ = false;
        return true;
    });
    if (!tweeners_.empty()) RequestFrame();
}

void TweenRunner::OnDestroy() {
    // The Tweeners may outlive this runner; cleared flags let them register again.
    for (auto& handle : tweeners_) {
        if (Tweener* tweener = handle.Get()) tweener->registered_ = false;
    }
    tweeners_.clear();
    if (Interface* ui = GetInterface(); ui && ui->Context()) {
        auto& record = ui->Context()->Service(std::type_index(typeid(TweenRunner)));
        // Leaves the record alone when it already points to a different living runner.
        if (!record.instance || record.instance.Get() == this) record.applicationIsQuitting = true;
    }
}

}  // namespace tells
