// The life-cycle state of a user-mode supervisor: a state number and six
// flags, fed with the supervisor's operations and the framework's events.
// Forward steps are taken only when the status holds no error; backward
// steps always.  The tracker never refuses and reports nothing.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVPUNT100 {

class iStateTracker : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iStateTracker() = default;
  virtual void validateEvent(uint32_t event, nQVTRAX100::tStatus2& status) = 0;
  virtual void onEvent(uint32_t event, nQVTRAX100::tStatus2& status) = 0;
  virtual bool isFlag0Set() const = 0;
  virtual bool isFlag1Set() const = 0;
  virtual bool isFlag2Set() const = 0;
  virtual bool isFlag3Set() const = 0;
  virtual bool isFlag4Set() const = 0;
  virtual bool isFlag5Set() const = 0;
  // The flag read by a query identifier (1, 4100, 2, 3, 4101, 4 for flags 0
  // to 5); false for any other identifier.
  virtual bool query(uint32_t identifier) const = 0;
  virtual int32_t getState() const = 0;
};

// Events of the primitive-supervisor operations.
inline constexpr uint32_t kEventInitialize = 4096;
inline constexpr uint32_t kEventBindResource = 4097;
inline constexpr uint32_t kEventPrepare = 4098;
inline constexpr uint32_t kEventReserve = 4099;
inline constexpr uint32_t kEventUnreserve = 4102;
inline constexpr uint32_t kEventUnprepare = 4103;
inline constexpr uint32_t kEventUnbindResource = 4104;
inline constexpr uint32_t kEventFinalize = 4105;

class tSupStateTracker : public iStateTracker {
 public:
  tSupStateTracker() noexcept = default;

  void validateEvent(uint32_t event, nQVTRAX100::tStatus2& status) override;
  void onEvent(uint32_t event, nQVTRAX100::tStatus2& status) override;
  bool isFlag0Set() const override { return _flag(0); }
  bool isFlag1Set() const override { return _flag(1); }
  bool isFlag2Set() const override { return _flag(2); }
  bool isFlag3Set() const override { return _flag(3); }
  bool isFlag4Set() const override { return _flag(4); }
  bool isFlag5Set() const override { return _flag(5); }
  bool query(uint32_t identifier) const override;
  int32_t getState() const override { return mState; }

  // Set or clear one flag; nothing when the status holds an error.
  void setFlag0(bool on, nQVTRAX100::tStatus2& status) { _setFlag(0, on, status); }
  void setFlag1(bool on, nQVTRAX100::tStatus2& status) { _setFlag(1, on, status); }
  void setFlag2(bool on, nQVTRAX100::tStatus2& status) { _setFlag(2, on, status); }
  void setFlag3(bool on, nQVTRAX100::tStatus2& status) { _setFlag(3, on, status); }
  void setFlag4(bool on, nQVTRAX100::tStatus2& status) { _setFlag(4, on, status); }
  void setFlag5(bool on, nQVTRAX100::tStatus2& status) { _setFlag(5, on, status); }

 private:
  bool _flag(uint32_t bit) const noexcept { return ((mFlags >> bit) & 1u) != 0; }
  void _setFlag(uint32_t bit, bool on, nQVTRAX100::tStatus2& status);

  int32_t mState = 0;
  uint32_t mFlags = 0;
};

}  // namespace nQVPUNT100
