/*
 * By default a hit anywhere in the node's rectangle counts, whatever is drawn there.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"

namespace vt {

bool Graphic::HitTest(Vec2 local) const { return GetNode()->LocalRect().Contains(local); }

}  // namespace vt
