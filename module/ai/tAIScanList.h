// The scan list of an AI task: its channel experts in scan order, each
// owned by the list.
#pragma once

#include <cstdint>

namespace nQVTARNX100 {

class tAIChannelExpert;

// The channels of the scan list in scan order: a doubly linked ring of
// nodes behind one sentinel, each node owning its channel.  A node that
// cannot be allocated sets the allocation-failed flag and adds nothing.
class tAIScanList {
 public:
  struct tNode {
    tNode* previous = nullptr;
    tNode* next = nullptr;
    tAIChannelExpert* channel = nullptr;
  };

  tAIScanList() noexcept;
  tAIScanList(const tAIScanList&) = delete;
  tAIScanList& operator=(const tAIScanList&) = delete;
  ~tAIScanList();

  // Takes over the channel on success; false (channel not taken) when the
  // node cannot be allocated.
  bool append(tAIChannelExpert* channel) noexcept;
  // Unlinks the node, deletes its channel and the node.
  void erase(tNode* node) noexcept;
  // Moves node directly behind position (the sentinel for the front).
  void moveBehind(tNode* node, tNode* position) noexcept;
  void clear() noexcept;

  tNode* first() const noexcept { return mSentinel != nullptr ? mSentinel->next : nullptr; }
  tNode* end() const noexcept { return mSentinel; }
  tNode* sentinel() const noexcept { return mSentinel; }
  bool empty() const noexcept { return mCount == 0; }
  uint64_t size() const noexcept { return mCount; }
  tAIChannelExpert* front() const noexcept {
    return mCount != 0 && mSentinel != nullptr ? mSentinel->next->channel : nullptr;
  }
  bool allocationFailed() const noexcept { return mAllocationFailed; }

 private:
  tNode* mSentinel = nullptr;
  uint64_t mCount = 0;
  bool mAllocationFailed = false;
};

}  // namespace nQVTARNX100
