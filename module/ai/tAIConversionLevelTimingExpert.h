// The AI timing expert of products whose inputs are multiplexed into one
// converter: each sample clock tick starts a scan, and a convert clock,
// divided from its own timebase and started a programmable delay after the
// sample clock, paces the conversions of the scan.  Beside what the
// sample-level expert owns it has the convert clock with its timebase,
// source, delay and rate, and the exports of the convert clock and of the
// hold-complete event.  Its verification chooses the convert timebase and
// divisor, coerces the delay, checks the sample and convert rates against
// what the converter and the scan allow, and verifies the triggers and the
// sample counts.  The timing-ASIC subclass adds the filter lines.
#pragma once

#include "module/ai/tAITimingExpertOnParts.h"
#include "module/expertbase/routes/tEdgeInvertibleInputRouteExpert.h"
#include "module/expertbase/routes/tInvertibleOutputRouteExpert.h"

namespace nQVTARNX100 {

class tAIConversionLevelTimingExpert : public tAITimingExpertOnParts {
 public:
  QV_BROKER_CLASS(tAIConversionLevelTimingExpert);

  tAIConversionLevelTimingExpert() noexcept;
  ~tAIConversionLevelTimingExpert() override;

  // ---- slots of the AI timing expert -------------------------------------------
  void addCommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void addUncommitControlOperations(tControlOperationList& collector, nQVTRAX100::tStatus2& status) override;
  void initializeAITiming(nQVQATA200::iTaskFacade* taskFacade, nQVVTS000::IvtsObjectEZPtr device,
                          nQVSWERVE000::iRoutingFactory* routingFactory,
                          nQVSWERVE000::iTerminalUtilities* terminalUtilities, const nQVHUXO100::tGUID& deviceGUID,
                          const nQVTARNRLP100::tProductDescriptorRecord* product, uint32_t argument,
                          nQVTRAX100::tStatus2& status) override;
  void verifyTiming(tAITimingVerification& verification, nQVTRAX100::tStatus2& status) override;
  void commitTimingControllerSettings(uint32_t unused1, uint32_t force, uint32_t unused2, uint32_t value,
                                      nQVTRAX100::tStatus2& status) override;
  bool hasConvertClock() override { return true; }
  // -200997 for software timing with acquisition type 12522.
  virtual void verifySoftwareTimedSampleMode(nQVTRAX100::tStatus2& status);
  // The convert clock's route from its source to "ai/ConvertClock".
  virtual void compileConvertClockRoute(nQVTRAX100::tStatus2& status);

  // ---- what subclasses and tests read ----------------------------------------------
  uint32_t isConvertPeriodFree() const noexcept { return mRun.convertPeriodFree; }
  tEdgeInvertibleInputRouteExpert* getConvertSourceRoute() const noexcept { return mConvertSourceRoute.get(); }

 protected:
  // The figures of the product the verification works with; false (and
  // -50150) when the product data does not give one of them.
  struct tConverter {
    double tb = 0.0;          // master timebase rate
    uint32_t n = 1;           // conversions per scan (at least 1)
    double adcRate = 0.0;     // the fastest conversion
    double convertMax = 0.0;  // the fastest convert clock
    double extra = 0.0;       // extra time per scan, E / tb
    uint32_t resolution = 0;  // bits
    uint32_t dMin = 0, dMax = 0, cMin = 0, cMax = 0;
    bool evenSpacing = false;
    bool adcDivisorsDiffer = false;
  };
  bool _converter(uint32_t channelCount, tConverter& k, nQVTRAX100::tStatus2& status);
  f64k _getConvertDelay(const f64k& defaultDelay, nQVTRAX100::tStatus2& status);
  double _sampleRateFromConvertRate(const tConverter& k, f64k& delay, double convertRate);
  f64k _computeAutoConvertRate(const tConverter& k, const f64k& requested, double c0, f64k delay, uint32_t mode,
                               bool spread);
  void _selectConvertClockTimebase(const tConverter& k, const f64k& defaultDelay, double c0, const f64k& requested,
                                   uint32_t mode, bool singlePoint, f64k& rateLimit, const uint32_t** lowCursor,
                                   const uint32_t** highCursor, nQVTRAX100::tStatus2& status);
  void _selectSampleClockTimebase(const f64k& rateLimit, const uint32_t** lowCursor, const uint32_t** highCursor,
                                  f64k& timebaseRate, nQVTRAX100::tStatus2& status);
  void _verifyConvertClock(const tConverter& k, const f64k& defaultDelay, double c0, const f64k& requested,
                           uint32_t mode, bool singlePoint, const f64k& timebaseRate, const f64k& sampleTimebaseRate,
                           f64k& convertDelayOut, f64k& convertRateOut, f64k& rateLimit, double maximumRate,
                           nQVTRAX100::tStatus2& status);
  void _verifySampleRateLimits(const tConverter& k, double maximumRate, const f64k& rateLimit, const f64k& requested,
                               uint32_t mode, tTerminalAttribute* source, nQVTRAX100::tStatus2& status);
  void _reportTimebaseRateUnknown(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line);
  // The sample clock's timebase source before its verification: the onboard
  // clock while the convert clock runs on the sample clock's timebase by
  // this expert's choice and the application left the source to its
  // default, so that the timebase runs at the divisor the convert divisor
  // was chosen for (_startFresh takes it back at the next verification).
  void _followConvertTimebase(nQVTRAX100::tStatus2& status);
  // The convert divisor a rate asks for, kept within [cMin, cMax] in double
  // before any conversion; below reports whether it was below cMin (NaN
  // counts as below), above whether it was above cMax.
  static uint32_t _divisorFor(double ctb, double rate, uint32_t cMin, uint32_t cMax, bool& below, bool& above);

  // What one verification writes beside attribute values and the settings'
  // record; _startFresh sets it back as a whole.
  struct tVerification {
    uint32_t convertPeriodFree = 0;
    // This verification chose the sample clock's timebase for the convert clock.
    uint32_t convertOnSampleTimebase = 0;
    // The sample clock's timebase source holds what _followConvertTimebase put there.
    uint32_t sampleTimebaseReplaced = 0;
  };
  tVerification mRun;
  nQVQATA200::tAttribute<double> mConvertRate{0x1848};
  nQVQATA200::tAttribute<uint32_t> mConvertDivisor{0x1335};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tMFXAIConvertTimebaseSource> mConvertTimebaseSource{0x1339};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tPolarity> mConvertPolarity{0x1688};
  nQVQATA200::tAttribute<double> mMaximumConvertRate{0x22C9};
  nQVQATA200::tAttributeEnum<nQVVTXA100::tDigitalWidthUnits> mDelayUnits{0x1304};
  nQVQATA200::tAttribute<double> mDelay{0x1317};
  // The convert clock's digital filter (0x2EDC to 0x2EE0) and the two ends
  // of its filtered route.
  tTriggerFilterGroup mConvertFilter{filterGroupFrom(0x2EDC)};

  // The convert clock's parts, last, so that they go first: the hold-complete
  // route, the convert clock export and source routes, the convert-timebase
  // route (the parts with the settings strategy are the base's and go after
  // all of them).
  nQVTARNR100::tHeapObjectPtr<tRouteExpert> mConvertTimebaseRoute;
  nQVTARNR100::tHeapObjectPtr<tEdgeInvertibleInputRouteExpert> mConvertSourceRoute;
  nQVTARNR100::tBrokerObjectPtr<tOutputRouteExpert> mConvertExportRoute;
  nQVTARNR100::tHeapObjectPtr<tInvertibleOutputRouteExpert> mHoldCompleteRoute;

 private:
  // Kept across uses: what tAITimingParts::startFresh keeps (the deployed
  // timing settings with their identifier and comparison point); the route,
  // trigger and sub-expert objects, which every verification compiles or
  // verifies anew; the filter lines reserved at initialization (fixed for the
  // task); the requested values, which are the application's.
  void _startFresh(nQVTRAX100::tStatus2& status);
};

}  // namespace nQVTARNX100
