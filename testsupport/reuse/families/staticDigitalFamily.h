// The student device's static digital device expert as a generated family:
// a task of one direction over port-0 lines 0 to 7, one channel per line,
// compiled at each step.  The knobs are the attributes each channel holds
// (its direction, both memory-map types, the stream switch), written to
// every channel, as a fresh channel holds them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module/dio/tMFXDigDeviceExpert.h"
#include "platform/wixou/tDigChannelExpert.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/freshReuseComparison.h"
#include "testsupport/reuse/generatedReuse.h"

namespace nQVTEST000::nReuseFamilies {

inline constexpr uint32_t kStaticChannelKnobs[] = {nQVWIXO100::kDigChannelDirectionID, nQVWIXO100::kInputMemMapID,
                                                   nQVWIXO100::kOutputMemMapID, nQVWIXO100::kDigChannelStreamSwitchID};

struct tStaticDigitalObject {
  explicit tStaticDigitalObject(uint32_t channelType) : hardware(kStudentDeviceID) {
    hardware.portLines(0, {0, 1, 2, 3, 4, 5, 6, 7});
    expert = newByName<nQVTARNX100::tMFXDigDeviceExpert>("nQVTARNX100::tMFXDigDeviceExpert", status);
    if (!expert) return;
    expert->initialize(task, hardware.object(), status);
    for (uint32_t line = 0; line < 8; ++line) {
      const std::u16string name = u"port0/line" + tDigitalHardware::number(line);
      nQVWIXO100::tDigChannelConfiguration configuration;
      configuration.physicalChannels.assign(name.data(), name.size());
      configuration.channelType = channelType;
      expert->createChannel(nQVSTL100::tWString(name.data(), name.size()), configuration, status);
    }
  }
  bool made() const { return expert && expert->getChannelExperts().size() == 8; }

  tDigitalHardware hardware;
  tFakeTaskFacade task;
  nQVTRAX100::tStatus2 status;
  tBrokerPtr<nQVTARNX100::tMFXDigDeviceExpert> expert;
  std::vector<tSetting> applied[8];
};

// What a compile hands on: the status; then each channel's values of the
// knobs' attributes, the deployed settings and the stream builder's four
// control lists.
inline std::vector<tHandedOn> runStaticDigital(tStaticDigitalObject& o, const tGeneratedStep& step) {
  std::vector<tHandedOn> phases(1);
  tHandedOn& h = phases[0];
  if (!o.made()) {
    h.values["construction"] = std::to_string(o.status.getCode());
    return phases;
  }
  const auto& channels = o.expert->getChannelExperts();
  bool found = true;
  for (size_t i = 0; i < channels.size(); ++i)
    found = applyAsApplication(*channels[i], o.applied[i], step.settings) && found;
  if (!found) h.values["settings"] = "an attribute was not found";
  nQVTRAX100::tStatus2 status;
  o.expert->compile(status);
  takeStatus(h, status);
  if (status.isFatal()) return phases;
  const std::vector<uint32_t> ids(std::begin(kStaticChannelKnobs), std::end(kStaticChannelKnobs));
  for (size_t i = 0; i < channels.size(); ++i)
    takeValues(h, *channels[i], ids, ("line" + std::to_string(i) + " ").c_str());
  takeDeployed(h, o.task);
  if (nQVWIXO100::iDigStreamBuilder* stream = o.expert->getStreamBuilder()) {
    using tStream = nQVWIXO100::iDigStreamBuilder;
    takeControls(h, "commit", *stream, &tStream::addCommitControlOperations);
    takeControls(h, "start", *stream, &tStream::addStartControlOperations);
    takeControls(h, "stop", *stream, &tStream::addStopControlOperations);
    takeControls(h, "uncommit", *stream, &tStream::addUncommitControlOperations);
  }
  return phases;
}

inline tGeneratedFamily<tStaticDigitalObject> staticDigitalFamily(uint32_t channelType) {
  tGeneratedFamily<tStaticDigitalObject> f;
  f.name = std::string("static digital ") + (channelType == 0 ? "input" : "output") + " task on the student device";
  {
    tStaticDigitalObject fresh(channelType);
    if (fresh.made()) {
      f.knobs = knobsOf(*fresh.expert->getChannelExperts()[0],
                        std::vector<uint32_t>(std::begin(kStaticChannelKnobs), std::end(kStaticChannelKnobs)), {});
    }
  }
  f.actions = {"compile"};
  f.makeFresh = [channelType] { return std::make_unique<tStaticDigitalObject>(channelType); };
  f.run = runStaticDigital;
  weighByEffect(f);
  return f;
}

}  // namespace nQVTEST000::nReuseFamilies
