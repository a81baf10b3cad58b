/*
 * Implements the deleters of the owning pointers, each handing its object to the platform call
 * that destroys that kind. The operators have no status parameter, so an error from a factory's
 * destroy call ends with the local status.
 */
#include "module/expertbase/device/transferOwnership.h"

namespace nQVTARNX100::nTransferDeleters {

void tInputDMAExpert::operator()(nQVFENNDX100::iInputDMADataTransferExpert* expert) const noexcept {
  nQVTRAX100::tStatus2 discarded;
  nQVFENNDX100::tDMAExpertFactory::destroyInputExpert(expert, discarded);
}

void tOutputDMAExpert::operator()(nQVFENNDX100::iOutputDMADataTransferExpert* expert) const noexcept {
  nQVTRAX100::tStatus2 discarded;
  nQVFENNDX100::tDMAExpertFactory::destroyOutputExpert(expert, discarded);
}

// The platform's deleter takes no status, and the same deleter type serves the output sub-experts
// below.
void tInputSubExpert::operator()(nQVKORAX100::iInputDataTransferSubExpert* subExpert) const noexcept {
  nQVKORAX100::tDataTransferSubExpertCustomDeleter()(subExpert);
}

void tOutputSubExpert::operator()(nQVKORAX100::iOutputDataTransferSubExpert* subExpert) const noexcept {
  nQVKORAX100::tDataTransferSubExpertCustomDeleter()(subExpert);
}

void tStreamFlavor::operator()(nQVQUIB200::iStreamFlavor* flavor) const noexcept {
  nQVTRAX100::tStatus2 discarded;
  nQVQUIB200::tStreamFlavorFactory::destroyStreamFlavor(flavor, discarded);
}

}  // namespace nQVTARNX100::nTransferDeleters
