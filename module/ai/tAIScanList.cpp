#include "module/ai/tAIScanList.h"

#include "module/ai/tAIChannelExpert.h"
#include "platform/kevau/memory.h"

namespace nQVTARNX100 {

tAIScanList::tAIScanList() noexcept {
  int32_t code = 0;
  mSentinel = nQVKEVA100::newObject<tNode>(&code);
  if (mSentinel == nullptr) {
    mAllocationFailed = true;
    return;
  }
  mSentinel->previous = mSentinel;
  mSentinel->next = mSentinel;
}

tAIScanList::~tAIScanList() {
  clear();
  nQVKEVA100::deleteObject(mSentinel);
}

bool tAIScanList::append(tAIChannelExpert* channel) noexcept {
  if (mSentinel == nullptr) {
    mAllocationFailed = true;
    return false;
  }
  int32_t code = 0;
  tNode* node = nQVKEVA100::newObject<tNode>(&code);
  if (node == nullptr) {
    mAllocationFailed = true;
    return false;
  }
  node->channel = channel;
  node->next = mSentinel;
  node->previous = mSentinel->previous;
  mSentinel->previous->next = node;
  mSentinel->previous = node;
  ++mCount;
  return true;
}

void tAIScanList::erase(tNode* node) noexcept {
  if (node == nullptr || node == mSentinel) return;
  node->previous->next = node->next;
  node->next->previous = node->previous;
  --mCount;
  delete node->channel;
  nQVKEVA100::deleteObject(node);
}

void tAIScanList::moveBehind(tNode* node, tNode* position) noexcept {
  if (node == nullptr || position == nullptr || node == mSentinel || node == position || position->next == node) {
    return;
  }
  node->previous->next = node->next;
  node->next->previous = node->previous;
  node->previous = position;
  node->next = position->next;
  position->next->previous = node;
  position->next = node;
}

void tAIScanList::clear() noexcept {
  while (!empty()) erase(first());
}

}  // namespace nQVTARNX100
