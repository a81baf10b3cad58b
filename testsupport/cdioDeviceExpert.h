// The clocked digital device expert made by class name and driven as the
// framework drives it: initialized on a device of the hardware
// configuration with the lines a test names and the recording task facade,
// then given its channels.  A task may run on a copy of a product row
// completed with what the product data leave out (testsupport/
// cdioTimingExperts.h): the expert and its parts then read the copy.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "module/dio/tKORACDIODeviceExpert.h"
#include "platform/rova2u/routingRecords.h"
#include "testsupport/cdioTimingExperts.h"
#include "testsupport/digitalHardware.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/tFakeTaskFacade.h"

namespace nQVTARNX100 {
// The tests' way to the expert's private steps.
// The product record a timing expert and the capabilities read, replaced
// through their protected members.
struct tTimingExpertProductAccess : tTimingExpert {
  static void use(tTimingExpert& e, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    e.*(&tTimingExpertProductAccess::mProduct) = &record;
  }
};
struct tDigCapabilitiesProductAccess : tMFXDigDeviceCapabilities {
  static void use(tMFXDigDeviceCapabilities& c, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    c.*(&tDigCapabilitiesProductAccess::mRecord) = &record;
  }
};

struct tKORACDIODeviceExpertTestAccess {
  // After initialize: the expert, both timing experts and the capabilities
  // read record in place of the table's row of the same product.  The
  // capabilities keep the row's limits block, which differs from the
  // copy's only in the onboard rates that the timing experts read.
  static void useProduct(tKORACDIODeviceExpert& e, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    e.mProduct = &record;
    if (e.mInputTimingExpert != nullptr) tTimingExpertProductAccess::use(*e.mInputTimingExpert, record);
    if (e.mOutputTimingExpert != nullptr) tTimingExpertProductAccess::use(*e.mOutputTimingExpert, record);
    if (e.mClockedCapabilities != nullptr) tDigCapabilitiesProductAccess::use(*e.mClockedCapabilities, record);
  }
  static void rebuild(tKORACDIODeviceExpert& e, uint32_t kind, nQVTRAX100::tStatus2& status) {
    e._rebuildStreamBuilder(kind, status);
  }
  static void setUpInputHWTSP(tKORACDIODeviceExpert& e, nQVTRAX100::tStatus2& status) { e._setUpInputHWTSP(status); }
  static void setUpOutputHWTSP(tKORACDIODeviceExpert& e, nQVTRAX100::tStatus2& status) { e._setUpOutputHWTSP(status); }
  static void specifyFilterLines(tKORACDIODeviceExpert& e, nQVTRAX100::tStatus2& status) {
    e._specifyFilterLines(status);
  }
  static tMFXAttributeMap& map(tKORACDIODeviceExpert& e) { return e.mMap; }
  // The channel group over the channels so far, as compile sets it up.
  static void groupUp(tKORACDIODeviceExpert& e, nQVTRAX100::tStatus2& status) {
    e.getChannelGroup()->initialize(e.getCapabilities(), e.getChannelExperts(), e.getLineTree(), status);
  }
  static uint32_t& userModeHWTSP(tKORACDIODeviceExpert& e) { return e.mUserModeHWTSP; }
  static uint32_t& rebuildRequest(tKORACDIODeviceExpert& e) { return e.mRebuildRequest; }
  static void setLayout(tKORACDIODeviceExpert& e, uint32_t sampleWidth, uint32_t laneWidth, uint32_t laneIndex) {
    e.mSampleWidth = sampleWidth;
    e.mLaneWidth = laneWidth;
    e.mLaneIndex = laneIndex;
  }
};
}  // namespace nQVTARNX100

namespace nQVTEST000 {

template <class tTask = tFakeTaskFacade>
class tCDIODeviceExpertTaskOn {
 public:
  // A device of the first product on that bus (7 PCI Express, 4 USB) with
  // the lines of port 0.
  explicit tCDIODeviceExpertTaskOn(uint32_t busType = 7, std::initializer_list<uint32_t> lines = kAllLines)
      : tCDIODeviceExpertTaskOn(firstProductOnBus(busType), nullptr, lines) {}
  // A device of the copy's product, the expert reading the copy from
  // initialize on; the copy must outlive the task.
  explicit tCDIODeviceExpertTaskOn(const tClockedDigitalProduct& copy,
                                   std::initializer_list<uint32_t> lines = kAllLines)
      : tCDIODeviceExpertTaskOn(&copy.record, &copy.record, lines) {}
  tCDIODeviceExpertTaskOn(const nQVTARNRLP100::tProductDescriptorRecord* row,
                          const nQVTARNRLP100::tProductDescriptorRecord* copy, std::initializer_list<uint32_t> lines)
      : product(row), hardware(row != nullptr ? row->productID : 0), mCopy(copy) {
    hardware.portLines(0, lines);
    if constexpr (requires { task.offersRoutingView; }) task.offersRoutingView = true;
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(tDigitalHardware::defaultDevice(), u"Dev1");
    expert = newByName<nQVTARNX100::tKORACDIODeviceExpert>("nQVTARNX100::tKORACDIODeviceExpert", status);
  }
  ~tCDIODeviceExpertTaskOn() {
    expert.reset();
    nQVROVA220::clearRoutingDevices();
    nQVROVA220::clearRoutingFailures();
  }
  tCDIODeviceExpertTaskOn(const tCDIODeviceExpertTaskOn&) = delete;
  tCDIODeviceExpertTaskOn& operator=(const tCDIODeviceExpertTaskOn&) = delete;

  void initialize() {
    if (!expert) return;
    expert->initialize(static_cast<nQVQATA200::iTaskFacade*>(&task), hardware.object(), status);
    if (mCopy != nullptr) nQVTARNX100::tKORACDIODeviceExpertTestAccess::useProduct(*expert, *mCopy);
  }
  // One channel over the comma-separated physical channels (channel type 0
  // input, 1 output).
  void addChannel(const std::u16string& physicalChannels, uint32_t channelType) {
    nQVWIXO100::tDigChannelConfiguration configuration;
    configuration.physicalChannels.assign(physicalChannels.data(), physicalChannels.size());
    configuration.channelType = channelType;
    expert->createChannel(nQVSTL100::tWString(physicalChannels.data(), physicalChannels.size()), configuration, status);
  }
  // "port0/lineF,...,port0/lineL".
  static std::u16string lines(uint32_t first, uint32_t last) {
    std::u16string text;
    for (uint32_t line = first; line <= last; ++line) {
      if (!text.empty()) text += u",";
      text += u"port0/line" + tDigitalHardware::number(line);
    }
    return text;
  }
  nQVQATA200::tAttributeBase* attribute(uint32_t id) {
    nQVTRAX100::tStatus2 s;
    return nQVTARNX100::tKORACDIODeviceExpertTestAccess::map(*expert).getAttribute(id, s);
  }
  template <class T>
  nQVQATA200::tAttribute<T>* typed(uint32_t id) {
    nQVQATA200::tAttributeBase* a = attribute(id);
    return a != nullptr ? static_cast<nQVQATA200::tAttribute<T>*>(
                              a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID))
                        : nullptr;
  }

  // Writes a value as an application would (requested and effective copies,
  // value state 1): on the device expert, or on the timing expert of the
  // direction.
  template <class T, class V>
  void set(uint32_t id, const V& value) {
    write(typed<T>(id), value);
  }
  template <class T, class V>
  void setTiming(uint32_t direction, uint32_t id, const V& value) {
    write(typedTiming<T>(direction, id), value);
  }
  template <class T>
  nQVQATA200::tAttribute<T>* typedTiming(uint32_t direction, uint32_t id) {
    nQVTARNX100::tTimingExpert* timing =
        direction == 0 ? static_cast<nQVTARNX100::tTimingExpert*>(expert->getInputTimingExpert())
                       : static_cast<nQVTARNX100::tTimingExpert*>(expert->getOutputTimingExpert());
    nQVTRAX100::tStatus2 s;
    nQVHUXO100::tObject* object = timing->getAttribute(id, s);
    return object != nullptr ? nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(object) : nullptr;
  }
  // A finite sample-clocked task of the direction: 1000 samples at 1 kHz.
  void clockedFinite(uint32_t direction) {
    setTiming<int32_t>(direction, 0x1347, 10388);
    setTiming<int32_t>(direction, 0x1300, 10178);
    setTiming<uint64_t>(direction, 0x1310, 1000);
    setTiming<double>(direction, 0x1344, 1000.0);
  }

  static constexpr std::initializer_list<uint32_t> kAllLines = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                                22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  template <class T, class V>
  static void write(nQVQATA200::tAttribute<T>* a, const V& value) {
    if (a == nullptr) std::abort();  // no attribute of that type
    a->_requestedCopy() = static_cast<T>(value);
    a->_effectiveCopy() = static_cast<T>(value);
    a->setValueState(nQVQATA200::kValueStateApplication);
  }

  const nQVTARNRLP100::tProductDescriptorRecord* product;
  tDigitalHardware hardware;
  tTask task;
  nQVTRAX100::tStatus2 status;
  tBrokerPtr<nQVTARNX100::tKORACDIODeviceExpert> expert;

 private:
  const nQVTARNRLP100::tProductDescriptorRecord* mCopy = nullptr;
};
using tCDIODeviceExpertTask = tCDIODeviceExpertTaskOn<>;

}  // namespace nQVTEST000
