// A countdown that its owner advances by the frame time; it has no clock of its own.
// Used by one thread at a time (its owner's).
#pragma once

namespace Utility {

class MyTimer {
 public:
  MyTimer() = default;
  explicit MyTimer(float second) { SetTime(second); }

  // Sets the length and the time left, and arms the just-done report again.
  void SetTime(float second) {
    mTotalTime = second;
    mCurTime = second;
    mIsJustDone = false;
  }
  void Update(float dt) {
    if (mCurTime > 0) mCurTime = mCurTime - dt > 0 ? mCurTime - dt : 0;
  }
  [[nodiscard]] float GetTargetTime() const { return mTotalTime; }
  // The part of the time that has passed; 1 for a timer of no length.
  [[nodiscard]] float GetPercent() const { return mTotalTime > 0 ? 1 - mCurTime / mTotalTime : 1; }
  [[nodiscard]] bool IsDone() const { return mCurTime <= 0; }
  // True exactly once after the timer ran out.
  [[nodiscard]] bool IsJustDone() {
    if (mIsJustDone || mCurTime > 0) return false;
    mIsJustDone = true;
    return true;
  }

 private:
  float mTotalTime = 0;
  float mCurTime = 0;
  bool mIsJustDone = false;
};

}  // namespace Utility
