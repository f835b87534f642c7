#pragma once
// Set by anything that changes what is drawn; the desktop loop draws only when it is set, so an
// idle game costs almost nothing.
namespace vt {
inline bool gRenderDirty = true;
inline void MarkDirty() { gRenderDirty = true; }
}  // namespace vt
