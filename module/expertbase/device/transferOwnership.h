// Owning pointers for the platform's data-transfer objects a device expert
// or a stream builder holds: the input and output DMA experts, the timing
// ASIC's input and output data-transfer sub-experts and the stream flavour.
// Each is destroyed through the platform's own factory or deleter, with a
// status of its own (an error in the caller's would leak the object).
#pragma once

#include "module/runtime/registration/ownership.h"
#include "platform/fennu/dmaExperts.h"
#include "platform/fennu/outputDMAExpert.h"
#include "platform/korau/dataTransferSubExperts.h"
#include "platform/korau/outputDataTransferSubExpert.h"
#include "platform/vtxfu/quib/providerInterfaces.h"

namespace nQVTARNX100 {

namespace nTransferDeleters {

struct tInputDMAExpert {
  void operator()(nQVFENNDX100::iInputDMADataTransferExpert* expert) const noexcept;
};
struct tOutputDMAExpert {
  void operator()(nQVFENNDX100::iOutputDMADataTransferExpert* expert) const noexcept;
};
struct tInputSubExpert {
  void operator()(nQVKORAX100::iInputDataTransferSubExpert* subExpert) const noexcept;
};
struct tOutputSubExpert {
  void operator()(nQVKORAX100::iOutputDataTransferSubExpert* subExpert) const noexcept;
};
struct tStreamFlavor {
  void operator()(nQVQUIB200::iStreamFlavor* flavor) const noexcept;
};

}  // namespace nTransferDeleters

using tInputDMAExpertPtr =
    nQVTARNR100::tOwningPtr<nQVFENNDX100::iInputDMADataTransferExpert, nTransferDeleters::tInputDMAExpert>;
using tOutputDMAExpertPtr =
    nQVTARNR100::tOwningPtr<nQVFENNDX100::iOutputDMADataTransferExpert, nTransferDeleters::tOutputDMAExpert>;
using tInputSubExpertPtr =
    nQVTARNR100::tOwningPtr<nQVKORAX100::iInputDataTransferSubExpert, nTransferDeleters::tInputSubExpert>;
using tOutputSubExpertPtr =
    nQVTARNR100::tOwningPtr<nQVKORAX100::iOutputDataTransferSubExpert, nTransferDeleters::tOutputSubExpert>;
using tStreamFlavorPtr = nQVTARNR100::tOwningPtr<nQVQUIB200::iStreamFlavor, nTransferDeleters::tStreamFlavor>;

}  // namespace nQVTARNX100
