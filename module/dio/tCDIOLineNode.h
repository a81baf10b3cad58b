// A line node of the clocked digital line tree: the platform's line node
// plus the line's two change-detection flags and references to the line's
// six filter attributes (owned by the line's channel expert).
#pragma once

#include <cstdint>

#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"
#include "platform/wixou/tLineTree.h"

namespace nQVTARNX100 {

// The six per-line attributes, in the order the line node keeps them.
struct tLineAttributes {
  nQVQATA200::tAttribute<uint32_t>* filterEnable = nullptr;                                   // 0x21D6
  nQVQATA200::tAttribute<double>* filterInterval = nullptr;                                   // 0x21D7
  nQVQATA200::tAttribute<uint32_t>* triggerFilterEnable = nullptr;                            // 0x2ED6
  nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>* filterTimebase = nullptr;  // 0x2ED4
  nQVQATA200::tAttribute<double>* filterTimebaseRate = nullptr;                               // 0x2ED5
  nQVQATA200::tAttribute<uint32_t>* inputFilter = nullptr;                                    // 0x2EFE
};

class tCDIOLineNode : public nQVWIXO100::tLineNode {
 public:
  QV_EXTENDS_PLATFORM_CLASS(tCDIOLineNode, nQVWIXO100::tLineNode);

  tCDIOLineNode(uint32_t lineNumber, nQVWIXO100::tSubdeviceNode* subdevice, nQVTRAX100::tStatus2& status) noexcept;
  ~tCDIOLineNode() override;

  uint32_t secondChangeFlag = 0;
  uint32_t firstChangeFlag = 0;
  tLineAttributes attributes;
};

}  // namespace nQVTARNX100
