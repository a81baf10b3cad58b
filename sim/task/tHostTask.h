// The task side the host program plays: one task facade, the device experts
// of the task in the order they were created, and the four lists of control
// operations the framework collects from their control providers before it
// commits, starts, stops and uncommits the task.
#pragma once

#include <string>
#include <vector>

#include "platform/joltu/tControlOperation.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "sim/task/tHostTaskFacade.h"

namespace nQVSIM000 {

// Keeps the control operations added to it, in order; ignores what is
// offered with an error in the status.
class tControlOperationList final : public nQVQATA200::tControlOperationAdder {
 public:
  void add(const nQVOBLA100::tControlOperation& item, nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) items.push_back(item);
  }
  std::vector<nQVOBLA100::tControlOperation> items;
};

struct tControlOperationLists {
  std::vector<nQVOBLA100::tControlOperation> commit;
  std::vector<nQVOBLA100::tControlOperation> start;
  std::vector<nQVOBLA100::tControlOperation> stop;
  std::vector<nQVOBLA100::tControlOperation> uncommit;
};

class tHostTask {
 public:
  // The host's task offers the channel side and the routing library's view,
  // as the framework's does.
  tHostTask() {
    mFacade.offersChannelSide = true;
    mFacade.offersRoutingView = true;
  }
  tHostTaskFacade& facade() noexcept { return mFacade; }

  // A control provider of the task, asked in the order added.
  void addControlProvider(nQVQATA200::iControlProviderExpert* provider) {
    if (provider != nullptr) mProviders.push_back(provider);
  }
  // The four lists, each asked of every provider in order; the first error
  // ends the collection and stays in the status.
  tControlOperationLists collectControlOperations(nQVTRAX100::tStatus2& status) const;

  // One line per deployed settings object: identifier, class, supervisor,
  // environment kind and size (never the contents).
  std::vector<std::string> describeDeployedSettings() const;

 private:
  tHostTaskFacade mFacade;
  std::vector<nQVQATA200::iControlProviderExpert*> mProviders;
};

// "{id, code}" pairs separated by blanks.
std::string describeControlOperations(const std::vector<nQVOBLA100::tControlOperation>& operations);

}  // namespace nQVSIM000
