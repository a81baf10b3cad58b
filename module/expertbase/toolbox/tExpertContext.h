// What an expert and the sub-experts, routes and triggers it builds share:
// the task, the routing services, the device and the product.  The
// framework-facing initialize of an expert builds it once from its own
// parameters and hands it inward by reference, so the helpers that build
// the parts take one argument instead of the same collaborators again.
#pragma once

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "platform/huxou/tGUID.h"
#include "platform/vts/vtsObject.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {

struct tExpertContext {
  nQVQATA200::iTaskFacade* taskFacade = nullptr;
  nQVSWERVE000::iRoutingFactory* routingFactory = nullptr;
  nQVSWERVE000::iTerminalUtilities* terminalUtilities = nullptr;
  // The device's object in the configuration store, as the framework
  // handed it to initialize (the context adds no reference of its own).
  const nQVVTS000::IvtsObjectEZPtr* device = nullptr;
  // The device's identity as the expert keeps it: parts built from the
  // context may hold this pointer for the expert's lifetime.
  const nQVHUXO100::tGUID* deviceGUID = nullptr;
  const nQVTARNRLP100::tProductDescriptorRecord* product = nullptr;
  tMFXAttributeMap* attributeMap = nullptr;
};

}  // namespace nQVTARNX100
