// The student device's multimeter chip, as the outside DMM supervisor's
// runtime primitive presents it: control 600 takes a 4-byte in block (the
// time the primitive may wait, in milliseconds; 0xFFFFFFFF for no limit)
// and fills an 11-byte out block with the chip's data frame.
//
// The frame of the model's reading:
//   byte 0     0x30 + range number
//   bytes 1-4  the four digits, ASCII
//   byte 5     the function character (";" DC volts, "3" ohms, "?" mA, ...)
//   byte 6     0x30 + flags: 0x01 overrange, 0x04 negative
//   bytes 7-10 "\r\n" and two zero bytes
// A test can queue frames of its own (any bytes, written one by one); they
// are answered first, one per control, before the model's frame.  In
// time-out mode every control answers -225202 and writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/joltu/primitiveSupervision.h"

namespace nQVSIM000 {

class QV_PLATFORM_API tSimMeter final : public nQVOBLA100::iRuntimePrimitive {
 public:
  static constexpr uint32_t kReadingControl = 600;
  static constexpr uint32_t kFrameBytes = 11;
  static constexpr int32_t kStatusMeterTimedOut = -225202;
  static constexpr int32_t kStatusUnknownControl = -50150;

  using tFrame = std::array<uint8_t, kFrameBytes>;

  // Takes on the hostile run's fault (simHostileFaults.h), if one is set:
  // a missed conversion and a meter that stops answering time out, error
  // bits set the overrange flag of every frame, a control error refuses
  // every control.
  tSimMeter();
  ~tSimMeter() override = default;
  tSimMeter(const tSimMeter&) = delete;
  tSimMeter& operator=(const tSimMeter&) = delete;

  // The reading the model shows: function character, range number, the
  // four digits as one number 0..9999, sign and overrange.
  void setReading(char function, uint32_t range, uint32_t digits, bool negative = false, bool overrange = false);
  tFrame frame() const;
  // A frame answered before the model's, byte by byte as given (a frame of
  // another length fills the out block as far as it goes).
  void queueFrame(std::vector<uint8_t> bytes);
  void setTimesOut(bool on);
  // The control with this number (counting from 1) answers code instead.
  void failControl(uint32_t number, int32_t code);
  // Runs on every control, before it answers (outside the meter's lock).
  void onControl(std::function<void()> action);

  // What the in blocks carried, in order.
  std::vector<uint32_t> waits() const;
  uint32_t controls() const;
  // The number of the last control the meter refused with an error of its
  // own (an unknown control, a control error), and whether there was one.
  bool refusedControl(uint32_t& code) const;

  void control(uint32_t code, nQVOBLA100::tFixedSizeControlParameterBlock* in,
               nQVOBLA100::tFixedSizeControlParameterBlock* out, nQVTRAX100::tStatus2& status) override;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

 private:
  mutable std::mutex mMutex;
  char mFunction = ';';
  uint32_t mRange = 0;
  uint32_t mDigits = 0;
  bool mNegative = false;
  bool mOverrange = false;
  bool mForcedOverrange = false;
  int32_t mRefuseAll = 0;
  bool mTimesOut = false;
  std::deque<std::vector<uint8_t>> mQueued;
  std::vector<uint32_t> mWaits;
  uint32_t mControls = 0;
  uint32_t mFailNumber = 0;
  int32_t mFailCode = 0;
  bool mRefused = false;
  uint32_t mRefusedCode = 0;
  std::function<void()> mOnControl;
};

}  // namespace nQVSIM000
