// Product records and a task for the AO channel tests: a real record of the
// product table (so that its generated AO channel initializer runs) with its
// AO capabilities completed by what the product data does not give: the
// internal reference list ({5, 10}, {10}, {2, 10}, ...), the external
// reference with its range and source names, the offsets with their
// external range and source names, a unipolar-capable record and a fixed
// range; and the AO physical channels "ao0" to "ao3".  The task holds a
// routing facade with the device registered as "Dev1", an AO retriever and
// the channels it builds with the full constructor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "module/ai/tZCalAOCalibrationDataRetriever.h"
#include "module/ao/tAORefactorChannelExpert.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/tROVARoutingFactory.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/rova2u/routingTypes.h"

namespace nQVTEST000 {

struct tAOFixtureOptions {
  std::vector<double> references{5.0, 10.0};
  // The external reference: its flag, range (-11 to 11) and source names.
  bool externalReference = false;
  std::vector<std::string> referenceSources;
  std::vector<double> offsets{0.0};
  bool externalOffset = false;  // range -5 to 5
  std::vector<std::string> offsetSources;
  bool unipolarCapable = false;  // unipolar low 0, high 10
  bool fixedRange = false;       // {present, -5, 5}
  uint32_t rangeSelector = 0;
};

inline tAOFixtureOptions withReferences(std::vector<double> references) {
  tAOFixtureOptions o;
  o.references = std::move(references);
  return o;
}
inline tAOFixtureOptions withExternalReference(std::vector<std::string> sources) {
  tAOFixtureOptions o;
  o.externalReference = true;
  o.referenceSources = std::move(sources);
  return o;
}

struct tAOFixtureProduct {
  nQVTARNRLP100::tProductDescriptorRecord product{};
  nQVTARNRLP100::tAOCaps ao{};
  nQVTARNRLP100::tPhysicalChannelDescriptor channels{};
  nQVTARNRLP100::tAORangeRecord fixed{1, -5.0, 5.0};
  std::vector<double> references;
  std::vector<double> offsets;
  std::vector<std::string> referenceSourceNames;
  std::vector<const char*> referenceSources;
  std::vector<std::string> offsetSourceNames;
  std::vector<const char*> offsetSources;
  std::vector<std::u16string> names;
  std::vector<nQVTARNRLP100::tAOChannelRecord> records;
  std::vector<const nQVTARNRLP100::tAOChannelRecord*> recordPointers;

  tAOFixtureProduct() = default;
  tAOFixtureProduct(const tAOFixtureProduct&) = delete;
  tAOFixtureProduct& operator=(const tAOFixtureProduct&) = delete;
};

// The first row with analog outputs on the bus type (4 USB, 7 PCI Express,
// 8 PXI Express), the simulated device left out.
inline const nQVTARNRLP100::tProductDescriptorRecord* findAORow(uint32_t busType) {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row == nullptr || row->aoCaps == nullptr || row->productID == 0x7870) continue;
    if (row->busDescriptor != nullptr && row->busDescriptor->busType == busType) return row;
  }
  return nullptr;
}

inline const nQVTARNRLP100::tProductDescriptorRecord* simulatedDeviceRow() {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row != nullptr && row->productID == 0x7870) return row;
  }
  return nullptr;
}

inline std::unique_ptr<tAOFixtureProduct> makeAOFixture(const nQVTARNRLP100::tProductDescriptorRecord& row,
                                                        const tAOFixtureOptions& options = {}) {
  auto f = std::make_unique<tAOFixtureProduct>();
  f->product = row;
  f->ao = *row.aoCaps;
  if (row.physicalChannelDescriptor != nullptr) f->channels = *row.physicalChannelDescriptor;

  f->references = options.references;
  f->ao.internalReferences = nQVTARNRLP100::known<const double*>(f->references.data());
  f->ao.internalReferenceCount = nQVTARNRLP100::known(static_cast<uint32_t>(f->references.size()));
  f->offsets = options.offsets;
  f->ao.internalOffsets = f->offsets.data();
  f->ao.internalOffsetCount = static_cast<uint32_t>(f->offsets.size());

  f->ao.externalReference = nQVTARNRLP100::known<uint8_t>(options.externalReference ? 1 : 0);
  if (options.externalReference) {
    f->ao.externalReferenceMinimum = nQVTARNRLP100::known(-11.0);
    f->ao.externalReferenceMaximum = nQVTARNRLP100::known(11.0);
  }
  f->referenceSourceNames = options.referenceSources;
  for (const std::string& s : f->referenceSourceNames) f->referenceSources.push_back(s.c_str());
  f->referenceSources.push_back(nullptr);
  f->ao.referenceSources = nQVTARNRLP100::known<const char* const*>(f->referenceSources.data());
  if (options.externalOffset) {
    f->ao.externalOffsetMinimum = nQVTARNRLP100::known(-5.0);
    f->ao.externalOffsetMaximum = nQVTARNRLP100::known(5.0);
  }
  f->offsetSourceNames = options.offsetSources;
  for (const std::string& s : f->offsetSourceNames) f->offsetSources.push_back(s.c_str());
  f->offsetSources.push_back(nullptr);
  f->ao.offsetSources = options.offsetSources.empty() ? nullptr : f->offsetSources.data();

  f->ao.unipolarCapable = options.unipolarCapable ? 1 : 0;
  f->ao.unipolarLow = 0.0;
  f->ao.unipolarHigh = nQVTARNRLP100::known(10.0);
  f->ao.fixedRange = options.fixedRange ? &f->fixed : nullptr;
  f->ao.rangeSelector = options.rangeSelector;

  for (uint32_t i = 0; i < 4; ++i) f->names.push_back(u"ao" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  for (uint32_t i = 0; i < 4; ++i) {
    nQVTARNRLP100::tAOChannelRecord r{};
    r.kind = nQVTARNRLP100::kChannelKindAO;
    r.name = f->names[i].c_str();
    r.channelNumber = i;
    f->records.push_back(r);
  }
  for (const auto& r : f->records) f->recordPointers.push_back(&r);
  f->recordPointers.push_back(nullptr);
  f->channels.aoChannels = f->recordPointers.data();

  f->product.aoCaps = &f->ao;
  f->product.physicalChannelDescriptor = &f->channels;
  return f;
}

inline const uint8_t kAODeviceTail[8] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
inline const nQVHUXO100::tGUID kAODevice(0x5EED00A0, 0x0001, 0x0002, kAODeviceTail);
inline const uint8_t kOtherDeviceTail[8] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
inline const nQVHUXO100::tGUID kOtherAODevice(0x5EED00B0, 0x0001, 0x0002, kOtherDeviceTail);

// A task of AO channels on one device "Dev1" (a second device "Dev2" is
// registered with the routing library too).
class tAOChannelTask {
 public:
  explicit tAOChannelTask(nQVQATA200::iTaskFacade* facade) : mFacade(facade) {
    nQVROVA220::resetRoutingRecords();
    nQVROVA220::registerRoutingDevice(kAODevice, u"Dev1");
    nQVROVA220::registerRoutingDevice(kOtherAODevice, u"Dev2");
    factory.createTerminalUtilities(utilities, status);
  }
  ~tAOChannelTask() {
    channels.clear();
    utilities.reset();
    nQVROVA220::clearRoutingDevices();
  }
  tAOChannelTask(const tAOChannelTask&) = delete;
  tAOChannelTask& operator=(const tAOChannelTask&) = delete;

  // A channel named like its physical channel, its index from the name's
  // digits; null (with -50352) when its memory cannot be had.
  nQVTARNX100::tAORefactorChannelExpert* add(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                             const char16_t* physical, nQVTRAX100::tStatus2& out) {
    const std::u16string p(physical);
    uint32_t index = 0;
    for (char16_t c : p) {
      if (c >= u'0' && c <= u'9') index = index * 10 + static_cast<uint32_t>(c - u'0');
    }
    nQVTARNX100::tAORefactorChannelExpert* first = channels.empty() ? nullptr : channels.front().get();
    const nQVSTL100::tWString name(physical);
    void* memory = name.allocationFailed()
                       ? nullptr
                       : nQVKEVA100::_memNewUsingCRT(sizeof(nQVTARNX100::tAORefactorChannelExpert), 0, nullptr);
    if (memory == nullptr) {
      out = nQVTRAX100::tStatus2();
      nQVTRAX100::recordPlatformStatus(out, -50352, "qvtarnru", "test", 0);
      return nullptr;
    }
    channels.emplace_back(::new (memory) nQVTARNX100::tAORefactorChannelExpert(
        mFacade, &product, kAODevice, parent, first, name, name, index, retriever, utilities.get(), deviceName, out));
    return channels.back().get();
  }

  nQVTRAX100::tStatus2 status;
  nQVROVA220::tRoutingSettingsManager manager;
  nQVSWERVE000::tROVARoutingFactory factory{&manager, status};
  nQVSWERVE000::tOwningPointer<nQVSWERVE000::iTerminalUtilities> utilities;
  nQVTARNX100::tDummyAOCalibrationDataRetriever dummyRetriever;
  nQVTARNX100::iAOCalibrationDataRetriever* retriever = &dummyRetriever;
  nQVQATA200::iChannelExpert* parent = nullptr;
  nQVSTL100::tWString deviceName{u"Dev1"};
  std::vector<std::unique_ptr<nQVTARNX100::tAORefactorChannelExpert>> channels;

 private:
  nQVQATA200::iTaskFacade* mFacade;
};

// What an application writes: the requested value in value state 1.
template <class T>
void setByApplication(nQVQATA200::tAttributeBase* attribute, const T& value) {
  auto* typed =
      static_cast<nQVQATA200::tAttribute<T>*>(attribute->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
  typed->_requestedCopy() = value;
  typed->_effectiveCopy() = value;
  typed->setValueState(nQVQATA200::kValueStateApplication);
  typed->setVerificationWord(0);
}

}  // namespace nQVTEST000
