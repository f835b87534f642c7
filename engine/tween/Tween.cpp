/*
 * Creates empty sequences registered with the tween manager, and builds a delayed call as a
 * sequence of one interval followed by one callback.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace vt {

Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenManager::Instance().Add(core);
    return Sequence(std::move(core));
}

Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    Sequence s = NewSequence();
    s.AppendInterval(delay).AppendCallback(std::move(fn)).SetUnscaled(unscaled);
    return s;
}

}  // namespace vt
