// The AO device expert reading a product record in place of the table's
// row of its device: a copy completed with what the product data leave out
// (AO channel records, a reference list), given after initialize and
// before the first channel, so that the channels read the copy too.
#pragma once

#include "module/ao/tAORefactorDeviceExpert.h"

namespace nQVTARNX100 {

struct tAORefactorDeviceExpertProductAccess {
  static void use(tAORefactorDeviceExpert& expert, const nQVTARNRLP100::tProductDescriptorRecord& record) {
    expert.mProduct = &record;
  }
};

}  // namespace nQVTARNX100
