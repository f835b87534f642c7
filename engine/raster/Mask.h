#pragma once
// Coverage masks: paths flattened in pixel space and scan-converted with exact area coverage
// (signed-area accumulation), so edges stay smooth at any size without supersampling; and the
// operations on masks (strokes, blur, offset, turn, resampling).
#include <vector>

#include "engine/core/Math.h"
#include "engine/raster/Path.h"

namespace vt::raster {

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    IRect Intersect(const IRect& o) const;
};

// A coverage map (0..1) over a rectangle of bitmap pixels.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<float> a;
    bool Empty() const { return w <= 0 || h <= 0; }
    float At(int px, int py) const;  // bitmap coordinates; 0 outside
};

// One contour flattened to pixel space.
struct Polyline {
    std::vector<Vec2> points;
    bool hole = false;
    bool closed = false;
};

// Scan-converts a path, mapped to pixels by toPixels, into a mask clipped to `clip`.
Mask Rasterize(const Path& path, const Affine& toPixels, const IRect& clip);
Mask Rasterize(const std::vector<Polyline>& lines, const IRect& clip);
// The path's contours flattened to pixel space with the curve tolerance used for filling.
std::vector<Polyline> Flatten(const Path& path, const Affine& toPixels);
// The outline of a stroke along flattened contours: a quad per segment and round joins (and round
// caps when asked), all filled as one union.
std::vector<Polyline> StrokeOutline(const std::vector<Polyline>& lines, float widthPx, bool roundCaps);
// Gaussian-like blur (three box passes) growing the mask by the blur's reach.
Mask Blur(const Mask& m, float sigmaPx, const IRect& clip);
Mask Offset(Mask m, int dx, int dy);
Mask Rotate180(const Mask& m, int pivotX2, int pivotY2);  // pivot given doubled, in pixels
// Resamples a mask to a new size with area filtering (origin kept).
Mask Resample(const Mask& m, int newW, int newH);
// Tight box of the coverage above a threshold; empty when none.
IRect InkBox(const Mask& m, float threshold = 0.02f);

}  // namespace vt::raster
