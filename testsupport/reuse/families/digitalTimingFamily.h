// The clocked digital timing experts (input and output) as generated
// families: an expert of a completed product (the PCI Express board, the
// USB product), verified and committed at each step with the step's
// buffer size.  The knobs are every attribute of a fresh expert's map and
// the buffer size the device expert passes; every sequence starts
// sample-clocked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/dio/cdioTimingReuse.h"
#include "testsupport/reuse/generatedReuse.h"
#include "testsupport/reuse/offeredNames.h"

namespace nQVTEST000::nReuseFamilies {

// The knob of the buffer size the device expert passes, outside the
// attribute space.
inline constexpr uint32_t kDigitalBufferSizeKnob = 0xF0000021u;

// What a verification and commit hands on: the status; then every effective
// value, the routes, the deployed settings and the four control lists.
template <class tExpert>
std::vector<tHandedOn> runDigitalTiming(nQVTESTCDIOREUSE::tObject<tExpert>& o, const tGeneratedStep& step) {
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!o.t.expert) {
    h.values["construction"] = std::to_string(o.t.status.getCode());
    return phases;
  }
  tExpert& x = *o.t.expert;
  uint64_t bufferSize = 1000;
  std::vector<tSetting> wanted;
  for (const tSetting& s : step.settings) {
    if (s.id == kDigitalBufferSizeKnob) {
      bufferSize = std::get<uint64_t>(s.value);
    } else {
      wanted.push_back(s);
    }
  }
  if (!applyAsApplication(x.getAttributeMap(), o.applied, wanted)) h.values["settings"] = "an attribute was not found";
  const size_t routes = nQVROVA220::routeRequests().size();
  nQVTRAX100::tStatus2 status;
  x.verifyAndCommit(bufferSize, status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  takeValues(h, x.getAttributeMap());
  takeRouteRequests(h, routes);
  takeDeployed(h, o.t.parts.task);
  takeControls(h, "commit", x, &tExpert::addCommitControlOperations);
  takeControls(h, "uncommit", x, &tExpert::addUncommitControlOperations);
  takeControls(h, "start", x, &tExpert::addStartControlOperations);
  takeControls(h, "stop", x, &tExpert::addStopControlOperations);
  return phases;
}

// The family of an expert class on a completed product.
template <class tExpert>
tGeneratedFamily<nQVTESTCDIOREUSE::tObject<tExpert>> digitalTimingFamily(
    const char* what, const nQVTARNRLP100::tProductDescriptorRecord& product, const char* className) {
  using tObject = nQVTESTCDIOREUSE::tObject<tExpert>;
  tGeneratedFamily<tObject> f;
  f.name = std::string(what) + ", " + attributeName("product ", product.productID);
  {
    tObject fresh(product, className);
    if (fresh.t.expert) f.knobs = knobsOf(fresh.t.expert->getAttributeMap(), offeredNames(product));
  }
  addKnobValues(f.knobs, 0x1300, {int32_t{10178}, int32_t{10123}, int32_t{12522}});
  addKnobValues(f.knobs, kDigitalBufferSizeKnob, {uint64_t{0}, uint64_t{1}, uint64_t{1000}, uint64_t{1} << 32});
  f.actions = {"verify and commit"};
  f.start = {{0x1347, int32_t{10388}}};
  f.makeFresh = [&product, className] { return std::make_unique<tObject>(product, className); };
  f.run = runDigitalTiming<tExpert>;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
