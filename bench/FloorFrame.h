// The yardstick of frame costs: a bare window loop that uploads a 320x240 picture, scales it to
// 1280x720 and presents it on the software renderer. Other figures are read against it.
#pragma once

namespace tw::bench {

// Mean milliseconds of one upload-scale-present frame, or a negative value when no window opens.
double MeasureFloorFrameMs(int frames);

}  // namespace tw::bench
