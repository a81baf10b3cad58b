// The channels of one direction of a digital task, compiled after the
// channels: the device expert initializes the group with the task's
// channels once they are compiled.  The group's direction is the channel
// type of its first channel (0 input, 1 output), or the one the device
// expert set for a group without channels; its memory-map type is its
// first channel's (1, kernel-mode mapping, without channels).
#pragma once

#include <cstdint>

#include "platform/base/qvbase.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVWIXO100 {

class tDigChannelExpert;
class tDigDeviceCapabilities;
class tLineTree;

class QV_PLATFORM_API tChannelGroup : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(tChannelGroup* object, const void* token);
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

  tChannelGroup() noexcept = default;
  ~tChannelGroup() override;

  // -50352 when the channel list cannot be copied.
  virtual void initialize(tDigDeviceCapabilities* capabilities, const nQVSTL100::tVector<tDigChannelExpert*>& channels,
                          tLineTree* lineTree, nQVTRAX100::tStatus2& status);
  virtual void compile(nQVTRAX100::tStatus2& status);
  // Each channel's setCoercedAndMarkVerified, in order.
  virtual void setCoercedAndMarkVerified(nQVTRAX100::tStatus2& status);

  void setDirection(uint32_t direction) noexcept { mDirection = direction; }
  uint32_t getDirection() const noexcept { return mDirection; }
  uint32_t getMemMapType() const noexcept { return mMemMapType; }
  // 0 maps the stream into user mode, 1 keeps it in kernel mode.
  void setMemMapType(uint32_t type) noexcept { mMemMapType = type; }
  void coerceMemMapTypeToKernelMode() noexcept { mMemMapType = 1; }
  // The type the user chose through the memory-map attribute.
  void setUserMemMapType(uint32_t type) noexcept {
    mMemMapType = type;
    mMemMapAuthorIsUser = 1;
  }
  // Nonzero when the user set the memory-map type.
  uint32_t checkMemMapAuthorTypeIsUser() const noexcept { return mMemMapAuthorIsUser; }
  const nQVSTL100::tVector<tDigChannelExpert*>& getChannels() const noexcept { return mChannels; }
  tDigDeviceCapabilities* getCapabilities() const noexcept { return mCapabilities; }
  tLineTree* getLineTree() const noexcept { return mLineTree; }
  // The primitive identifier of the task's input stream, as the stream
  // builder announces it (0xFFFFFFFF: none).
  void setInputStreamID(uint32_t id) noexcept { mInputStreamID = id; }
  uint32_t getInputStreamID() const noexcept { return mInputStreamID; }
  // The primitive identifier of the task's output stream (0xFFFFFFFF: none).
  void setOutputStreamID(uint32_t id) noexcept { mOutputStreamID = id; }
  uint32_t getOutputStreamID() const noexcept { return mOutputStreamID; }

 protected:
  tDigDeviceCapabilities* mCapabilities = nullptr;
  nQVSTL100::tVector<tDigChannelExpert*> mChannels;
  tLineTree* mLineTree = nullptr;
  uint32_t mDirection = 0;
  uint32_t mMemMapType = 1;
  uint32_t mMemMapAuthorIsUser = 0;
  uint32_t mInputStreamID = 0xFFFFFFFF;
  uint32_t mOutputStreamID = 0xFFFFFFFF;
};

}  // namespace nQVWIXO100
