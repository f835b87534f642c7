#pragma once
// The engine's rasteriser under the look's names: every picture is drawn with these.
#include "engine/raster/Mask.h"
#include "engine/raster/Paint.h"
#include "engine/raster/Path.h"

namespace vantile::look {

using vt::Affine;
using vt::Color;
using vt::Vec2;
using vt::raster::Blend;
using vt::raster::BlendPixel;
using vt::raster::Blur;
using vt::raster::Composite;
using vt::raster::Darken;
using vt::raster::Downscale;
using vt::raster::DrawBitmap;
using vt::raster::Flatten;
using vt::raster::GradientStop;
using vt::raster::Hex;
using vt::raster::InkBox;
using vt::raster::IRect;
using vt::raster::Lighten;
using vt::raster::Mask;
using vt::raster::Offset;
using vt::raster::Paint;
using vt::raster::Path;
using vt::raster::Polyline;
using vt::raster::Rasterize;
using vt::raster::Resample;
using vt::raster::Rotate180;
using vt::raster::StrokeOutline;
using vt::raster::ToByte;
using vt::raster::WithAlpha;

}  // namespace vantile::look
