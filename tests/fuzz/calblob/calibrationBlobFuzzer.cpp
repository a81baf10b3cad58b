// Feeds arbitrary calibration blobs to the calibration-data retrievers: the
// multimeter's, with the family word counts taken from the input, and the
// ZCal AI and AO retrievers over the simulated device's row made a
// calibrated product.  Each loads the blob and is asked for the
// coefficients of every range it knows; afterwards no store reference may
// be left.
//
// Input layout: byte 0 the AI word count (0..63), byte 1 the AO word count
// (0..63), the rest the blob.  A load succeeds exactly when the blob holds
// the family words and the multimeter's 38 words, and those words are
// finite floats (an erased region's NaNs are bad calibration data).
//
// With QV_FUZZ_SEEDS set to a directory, the program writes a seed there
// and exits.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "module/ai/tZCalAICalibrationDataRetriever.h"
#include "module/ai/tZCalAOCalibrationDataRetriever.h"
#include "module/dmm/tLumo_DMMCalibrationDataRetriever.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/vts/vtsStore.h"
#include "sim/store/simStore.h"
#include "tests/fuzz/fuzzStandIns.h"

namespace {

using nQVTARNRLP100::tInterval;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "calibrationBlobFuzzer: %s\n", what);
    std::abort();
  }
}

const nQVHUXO100::tGUID kDevice(0xCA11B10B, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8});

template <class T>
T* create(const char* name) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(name, code);
  T* object = nQVTARNR100::createInstanceAs<T>(cls, code);
  check(object != nullptr, name);
  return object;
}
void destroy(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  nQVTARNR100::destroyThroughClass(object, code);
}

std::vector<double> ask(nQVTARNX100::iAICalibrationDataRetriever& r, const tInterval* range, uint32_t selector) {
  nQVSTL100::tVector<double> c;
  nQVTRAX100::tStatus2 status;
  r.getScalingCoefficients(c, range, selector, nQVSTL100::tWString(u"Dev1/ai0"), status);
  return {c.begin(), c.end()};
}

constexpr tInterval volts(int32_t m, int16_t e = 0) { return {{-m, e, 1}, {m, e, 1}}; }
constexpr tInterval kAIRanges[] = {volts(100, -3), volts(200, -3), volts(500, -3), volts(1),
                                   volts(2),       volts(5),       volts(10)};
constexpr nQVTARNRLP100::tCalibrationBounds kBounds = {0.4, 0.0, -0.4, 0.0004578, 0.0003082, 0.0001526};
constexpr nQVTARNRLP100::tAIRangeLimitEntry kLimitRanges[] = {{&kAIRanges[6], &kBounds}, {nullptr, nullptr}};
constexpr nQVTARNRLP100::tAOCodeLimitEntry kAOCodes[] = {{0, &kBounds}, {-1, nullptr}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("QV_FUZZ_SEEDS")) {
    std::vector<uint8_t> seed = {34, 26};
    seed.resize(2 + (34 + 26 + 38) * 4, 0);
    for (size_t i = 2; i < seed.size(); i += 4) seed[i + 3] = 0x3F;
    if (FILE* f = std::fopen((std::string(seeds) + "/seed").c_str(), "wb")) {
      std::fwrite(seed.data(), 1, seed.size(), f);
      std::fclose(f);
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nQVFUZZ::clearStandInLogs();
  const uint32_t aiWords = size > 0 ? data[0] % 64u : 0u;
  const uint32_t aoWords = size > 1 ? data[1] % 64u : 0u;
  const std::vector<uint8_t> blob(data + (size > 2 ? 2 : size), data + size);

  // The simulated device's row with calibration data and limits.
  nQVTARNRLP100::tProductDescriptorRecord record = *nQVTARNRLP100::kProductTable[36];
  nQVTARNRLP100::tCalibrationDescriptor calibration = *record.calibrationDescriptor;
  nQVTARNRLP100::tAICaps ai = *record.aiCaps;
  nQVTARNRLP100::tCalibrationLimits limits = {kLimitRanges, 3, 1, kAOCodes, 1};
  calibration.aiWords = nQVTARNRLP100::known(aiWords);
  calibration.aoWords = nQVTARNRLP100::known(aoWords);
  calibration.calibrationLimits = nQVTARNRLP100::known<const nQVTARNRLP100::tCalibrationLimits*>(&limits);
  ai.calibrationRecordCount = nQVTARNRLP100::known(aiWords / 34u);
  record.calibrationDescriptor = &calibration;
  record.aiCaps = &ai;

  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  {
    nQVSIM000::tSimDeviceRecord device;
    device.guid = kDevice;
    device.simulated = 0;
    device.calibrationBlob = blob;
    nQVVTS000::IvtsObjectEZPtr object = nQVSIM000::seedDevice(device);

    auto* dmm =
        create<nQVTARNX100::tLumo_DMMCalibrationDataRetriever>("nQVTARNX100::tLumo_DMMCalibrationDataRetriever");
    nQVTRAX100::tStatus2 status;
    dmm->initialize(object, &record, status);
    dmm->loadCalibrationData(status);
    bool fits = blob.size() == (uint64_t{aiWords} + aoWords + 38) * 4;
    for (size_t at = (size_t{aiWords} + aoWords) * 4; fits && at + 4 <= blob.size(); at += 4) {
      uint32_t word = 0;
      std::memcpy(&word, blob.data() + at, 4);
      fits = std::isfinite(std::bit_cast<float>(word));
    }
    check(fits == (status.getCode() == 0), "a load that does not follow the blob's length");
    check(dmm->calibrationData().valid == (fits ? 1u : 0u), "validity that does not follow the load");
    for (const tInterval& range : nQVTARNR100::kDMMCalibrationRanges) {
      check(ask(*dmm, &range, 1).size() == 2, "a calibration range without two coefficients");
    }
    check(ask(*dmm, nullptr, 1).empty(), "coefficients for no range");
    destroy(dmm);

    {
      auto* r = create<nQVTARNX100::iAICalibrationDataRetriever>("nQVTARNX100::tZCalAICalibrationDataRetriever");
      nQVTRAX100::tStatus2 loading;
      r->initialize(object, &record, loading);
      r->loadCalibrationData(loading);
      for (const tInterval& range : kAIRanges) {
        for (uint32_t selector = 0; selector <= 4; ++selector) static_cast<void>(ask(*r, &range, selector));
      }
      static_cast<void>(ask(*r, nullptr, 1));
      destroy(r);
    }
    {
      auto* r = create<nQVTARNX100::iAOCalibrationDataRetriever>("nQVTARNX100::tZCalAOCalibrationDataRetriever");
      nQVTRAX100::tStatus2 loading;
      r->initialize(object, &record, loading);
      r->loadCalibrationData(loading);
      for (uint32_t rangeCode = 0; rangeCode < 6; ++rangeCode) {
        for (uint32_t channel = 0; channel < 3; ++channel) {
          nQVSTL100::tVector<double> c;
          nQVTRAX100::tStatus2 asking;
          r->getScalingCoefficients(c, rangeCode, channel, asking);
        }
      }
      nQVTRAX100::tStatus2 asking;
      static_cast<void>(r->getOffset(asking));
      static_cast<void>(r->getGain(asking));
      destroy(r);
    }
  }
  check(nQVVTS000::vtsStoreForHost(nullptr).outstandingReferences() == 0, "store reference left behind");
  nQVVTS000::vtsStoreForHost(nullptr).removeAll();
  return 0;
}
