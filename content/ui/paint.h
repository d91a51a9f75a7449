// Noise for what content paints in code: pictures drawn into sprites, colours laid on meshes.
#pragma once

namespace content::paint {

// A steady pseudo-random value in 0..1 for each integer point: the same picture every run.
float hash01(int x, int y);
// Smooth value noise in four octaves, 0..1: coastlines, dunes and cloud bands without blocks.
float valueNoise(float x, float y);

}  // namespace content::paint
