#pragma once
// Steps every Tweener of the interface once a frame, in its Update, with the clock's scaled
// delta. There is one runner per application context, on an element of its own under the root,
// made the first time a tween starts. It holds Tweeners by weak handle only: a Tweener that
// dies simply drops out, and one with nothing left to do is let go until it starts a tween.

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class AppContext;
class Tweener;

class TweenRunner : public Component {
public:
    /// The runner of `context` (the current context when null), made on first use; nullptr
    /// without a context or once the context is shutting down.
    static TweenRunner* Instance(AppContext* context = nullptr);

    void Register(Tweener& tweener);
    /// Tweeners with tweens to step.
    std::size_t TweenerCount() const { return tweeners_.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Handle<Tweener>> tweeners_;
};

}  // namespace tells
