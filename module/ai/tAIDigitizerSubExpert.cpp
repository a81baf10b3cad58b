#include "module/ai/tAIDigitizerSubExpert.h"

#include "module/ai/tAITimingExpert.h"

namespace nQVTARNX100 {

using nQVTRAX100::tStatus2;

// ---- the scan list ------------------------------------------------------------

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

// ---- the digitizer ------------------------------------------------------------

tAIDigitizerSubExpert::tAIDigitizerSubExpert(nQVQATA200::iTaskFacade* taskFacade,
                                             nQVVTS000::IvtsObjectEZPtr /*deviceReference*/,
                                             const nQVTARNRLP100::tProductDescriptorRecord* productRecord,
                                             const nQVSTL100::tWString* deviceName, tStatus2& /*status*/)
    : mProduct(productRecord), mTaskFacade(taskFacade), mDeviceName(deviceName) {}

tAIDigitizerSubExpert::~tAIDigitizerSubExpert() = default;

tAIChannelExpert* tAIDigitizerSubExpert::createChannelExpert(const nQVSTL100::tWString&,
                                                             const nQVQATA200::tPhysicalChannelConfiguration&,
                                                             iAICalibrationDataRetriever*,
                                                             nQVQATA200::iChannelExpert*, tStatus2&) {
  return nullptr;
}

void tAIDigitizerSubExpert::removeChannelExpert(const nQVSTL100::tWString&, tStatus2&) {}
void tAIDigitizerSubExpert::configureSynchronousScanning(tStatus2&) {}

void tAIDigitizerSubExpert::compileScanList(uint32_t&, uint32_t&, double&, double&, double&, tAITaskWideRecord&,
                                            tAITimingExpert*, tChannelNameAttribute*, tChannelNameAttribute*,
                                            tChannelNameAttribute*, tAIAnalogTriggerRecord**, uint32_t&, uint32_t&,
                                            tStatus2&) {}

uint32_t tAIDigitizerSubExpert::computeBytesPerScan(tAITimingExpert*, tStatus2&) { return 0; }
uint32_t tAIDigitizerSubExpert::computeTransferBytesPerScan(uint32_t, int32_t, tAITimingExpert*, tStatus2&) {
  return 0;
}
void tAIDigitizerSubExpert::setTransferAttributes(int32_t, uint32_t, int32_t, uint32_t, uint32_t, uint32_t,
                                                  tStatus2&) {}
void tAIDigitizerSubExpert::assignChannelTimingValues(f64k, f64k, tStatus2&) {}
uint32_t tAIDigitizerSubExpert::needsPaddingSample(tAITimingExpert*, tStatus2&) { return 0; }
void tAIDigitizerSubExpert::changeChannelRange(const nQVSTL100::tWString&, const nQVTARNRLP100::tInterval*,
                                               tStatus2&) {}
void tAIDigitizerSubExpert::changeChannelTerminals(const nQVSTL100::tWString&, uint32_t, uint32_t, tStatus2&) {}
nQVHUXO100::tObject* tAIDigitizerSubExpert::getChannelAttribute(nQVVTXA100::tAttributeID,
                                                                const nQVSTL100::tWString&, tStatus2&) {
  return nullptr;
}
uint32_t tAIDigitizerSubExpert::indexOfChannel(const nQVSTL100::tWString&, tStatus2&) { return 0; }

}  // namespace nQVTARNX100
