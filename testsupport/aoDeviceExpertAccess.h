// Test access to the AO device expert: a product record read in place of the
// table's row of its device (a copy completed with what the product data
// leave out: AO channel records, a reference list, update divisors), given
// before initialize or after it and before the first channel, so that the
// channels and the timing expert read the copy too.
#pragma once

#include "module/ao/tAORefactorDeviceExpert.h"
#include "module/expertbase/timing/tTimingExpert.h"

namespace nQVTARNX100 {

struct tAOTimingExpertProductAccess : tTimingExpert {
  static void use(tTimingExpert& e, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    e.*(&tAOTimingExpertProductAccess::mProduct) = &record;
  }
};

struct tAORefactorDeviceExpertTestAccess {
  // The device expert alone reads the record.
  static void use(tAORefactorDeviceExpert& expert, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    expert.mProduct = &record;
  }
  // The device expert and its timing expert read the record.
  static void useProduct(tAORefactorDeviceExpert& expert, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    expert.mProduct = &record;
    if (expert.mTimingExpert) tAOTimingExpertProductAccess::use(*expert.mTimingExpert, record);
  }
  // The device expert's own attributes.
  static const tMFXAttributeMap& attributeMap(const tAORefactorDeviceExpert& expert) { return expert.mMap; }
  // initialize on the record instead of the row of the device's product.
  static void initializeOn(tAORefactorDeviceExpert& expert, nQVQATA200::iTaskFacade* task,
                           nQVVTS000::IvtsObjectEZPtr device, const nQVTARNRLP100::tProductDescriptorRecord& product,
                           nQVTRAX100::tStatus2& status) {
    expert._initialize(task, device, &product, status);
  }
};

}  // namespace nQVTARNX100
