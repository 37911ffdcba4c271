// What the app knows of its screen: size, density and the area free of notches. On the desktop
// the screen is the window, and the engine's window code pushes its values in. Main thread only.
#pragma once

namespace tw::platform {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class Screen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0 when the display reports no density; callers then assume 96.
  float Dpi() const { return dpi_; }
  // The screen less the insets, clamped to the screen.
  PixelRect SafeArea() const;

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetDpi(float dpi) { dpi_ = dpi; }
  // Whether the display may dim and sleep while the app runs; the window code applies it.
  enum class SleepTimeout { SystemSetting, NeverSleep };
  void SetSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
  SleepTimeout sleepTimeout() const { return sleepTimeout_; }
  // Lets tests and `drive` pretend to a notch; the desktop itself has none.
  void SetSafeAreaInsets(Insets insets) { insets_ = insets; }

 private:
  int width_ = 1136;
  int height_ = 640;
  float dpi_ = 0.0f;
  Insets insets_;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace tw::platform
