/*
 * Serves static digital lines by tying the platform's device expert to the product descriptor
 * record. initialize finds the record and keeps it in mProduct; the functions that create builders
 * consult its generation code, and the line check reads its channel descriptors. compile lets the
 * base do its work first and then checks the lines of the resulting tree. The settings builder
 * takes the supervisor name from the family's capabilities, which the expert itself creates.
 * initialize therefore has to succeed before the builders are created or compile is called.
 */
#include "module/dio/tMFXDigDeviceExpert.h"

#include "module/dio/dioStatus.h"
#include "module/dio/sourcePaths.h"
#include "module/dio/tCDIOLineTree.h"
#include "module/dio/tMFXDigDeviceCapabilities.h"
#include "module/expertbase/timing/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/joltu/identifiers.h"

namespace nQVTARNX100 {

using nQVTARNR100::tokenCast;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription;

namespace {

// A list of capability codes ends with the value 41 and not with zero, so 41 cannot serve as a
// code in a list.
constexpr uint32_t kOutputCapabilityCode = 40;
constexpr uint32_t kEndOfCapabilityCodes = 41;

// Allocates and constructs in two steps, so running out of memory becomes a status instead of an
// exception. The null pointer is the test for failure; code is not consulted. What is made here
// goes back through destroyNode, not through delete.
template <class T>
T* make(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(T), 0, &code);
  if (p == nullptr) {
    setStatus(status, kStatusMemoryFull, kMFXDigDeviceExpertPath, __LINE__);
    return nullptr;
  }
  return ::new (p) T();
}

// The first digital line descriptor of the subdevice and line, or null.
const nQVTARNRLP100::tDigitalChannelRecord* findLineDescriptor(const nQVTARNRLP100::tProductDescriptorRecord& product,
                                                               uint32_t subdevice, uint32_t line) {
  const nQVTARNRLP100::tPhysicalChannelDescriptor* d = product.physicalChannelDescriptor;
  if (d == nullptr || d->digitalChannels == nullptr) return nullptr;
  // The list ends with a null pointer. If two descriptors match, the earlier one wins.
  for (const nQVTARNRLP100::tDigitalChannelRecord* const* r = d->digitalChannels; *r != nullptr; ++r) {
    if ((*r)->portNumber == subdevice && (*r)->lineNumber == line) return *r;
  }
  return nullptr;
}

// The list {12, 40, 41} carries 40, while {12, 41} does not. A null list carries nothing, so
// _verifyLineTree refuses an output line whose descriptor has one.
bool carriesCode(const uint32_t* codes, uint32_t wanted) {
  if (codes == nullptr) return false;
  for (const uint32_t* c = codes; *c != kEndOfCapabilityCodes; ++c) {
    if (*c == wanted) return true;
  }
  return false;
}

}  // namespace

// ---- tMFXDigSettingsBuilder --------------------------------------------------

QV_DEFINE_EXTENSION(tMFXDigSettingsBuilder, nQVWIXO100::tImmedDigSettingsBuilder);

tMFXDigSettingsBuilder::~tMFXDigSettingsBuilder() = default;

// The unnamed parameters, the lines and the user-mode answer, are not used, so the caller's value
// of the latter stays as it was.
nQVSTL100::tString tMFXDigSettingsBuilder::_populateIDAndAdditionalSettings(
    nQVWIRO110::tImmedDigSettings& settings, nQVWIXO100::tSubdeviceNode& subdevice,
    const nQVSTL100::tVector<nQVWIXO100::tLineNode*>&, const nQVHUXO100::tGUID& device,
    nQVSTL100::tString& primitiveName, uint32_t&, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nQVSTL100::tString();
  nQVOBLA100::tGeneralIdentifier identifier(device, primitiveName, static_cast<int32_t>(subdevice.getSubdeviceNumber()),
                                            status);
  if (status.isFatal()) return nQVSTL100::tString();
  settings.resourceID = identifier;
  // An assignment cannot return a failure, so the copy is asked afterwards whether its memory was
  // obtained. Without this, an incomplete identifier would pass as good.
  if (settings.resourceID.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kMFXDigDeviceExpertPath, __LINE__);
    return nQVSTL100::tString();
  }
  // The cast is given the status and reports a mismatch itself, so the null check below adds no
  // error.
  const tMFXDigDeviceCapabilities* caps =
      tokenCast<tMFXDigDeviceCapabilities>(getCapabilities(), status, kMFXDigDeviceExpertPath, __LINE__);
  if (caps == nullptr) return nQVSTL100::tString();
  return caps->getSupervisorName(subdevice.getSubdeviceNumber(), status);
}

// ---- tMFXDigDeviceExpert -------------------------------------------------------

QV_REGISTER_CLASS(tMFXDigDeviceExpert, "nQVTARNX100::tMFXDigDeviceExpert", QV_MODULE_BASES(),
                  QV_PLATFORM_BASES(nQVWIXO100::tDigDeviceExpert));

// Called here because virtual calls still reach this class's overrides; once the base's destructor
// runs, they no longer do.
tMFXDigDeviceExpert::~tMFXDigDeviceExpert() { _destroyParts(); }

void tMFXDigDeviceExpert::initialize(nQVQATA200::iTaskFacade& task, nQVVTS000::IvtsObjectEZPtr device,
                                     nQVTRAX100::tStatus2& status) {
  // The reference taken for the call (the argument) is released on every
  // way out.
  const nQVVTS000::IvtsObjectEZPtr& held = device;
  if (status.isFatal()) return;
  int32_t code = 0;
  const uint64_t productID = readDeviceProperty(held, nQVTARNR100::nProperties::kProductID, code);
  setStatus(status, code, kMFXDigDeviceExpertPath, __LINE__);
  if (status.isFatal()) return;
  // Set before the base is initialized, because the functions that create builders refuse a null
  // mProduct.
  mProduct =
      nQVTARNRLP100::findCapsByProductID(static_cast<uint32_t>(productID), nQVBRISK000::tStatusRef::forStatus2(status));
  if (mProduct == nullptr || status.isFatal()) return;
  nQVWIXO100::tDigDeviceExpert::initialize(task, held, status);
}

void tMFXDigDeviceExpert::compile(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  nQVWIXO100::tDigDeviceExpert::compile(status);
  // Needs no check in between, since it returns at once on a fatal status.
  _verifyLineTree(status);
}

nQVWIXO100::tDigDeviceCapabilities* tMFXDigDeviceExpert::_createCapabilities(nQVTRAX100::tStatus2& status) {
  return make<tMFXDigDeviceCapabilities>(status);
}

void tMFXDigDeviceExpert::_destroyCapabilities(nQVWIXO100::tDigDeviceCapabilities* capabilities) {
  destroyNode(capabilities);
}

nQVWIXO100::tImmedDigSettingsBuilder* tMFXDigDeviceExpert::_createImmedSettingsBuilder(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Only a product of the normal generation has the family's builders.
  if (mProduct == nullptr || mProduct->generationCode != nQVTARNRLP100::kGenerationCodeNormal) {
    setStatus(status, kStatusInvalidIndex, kMFXDigDeviceExpertPath, __LINE__);
    return nullptr;
  }
  return make<tMFXDigSettingsBuilder>(status);
}

void tMFXDigDeviceExpert::_destroyImmedSettingsBuilder(nQVWIXO100::tImmedDigSettingsBuilder* builder) {
  destroyNode(builder);
}

nQVWIXO100::iDigStreamBuilder* tMFXDigDeviceExpert::_createStreamBuilder(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // Only a product of the normal generation has the family's builders.
  if (mProduct == nullptr || mProduct->generationCode != nQVTARNRLP100::kGenerationCodeNormal) {
    setStatus(status, kStatusInvalidIndex, kMFXDigDeviceExpertPath, __LINE__);
    return nullptr;
  }
  // The class wanted is the library's own, so it is created from its class token and not with
  // make.
  return nQVTARNR100::createInstanceAs<nQVWIXO100::iDigStreamBuilder>(
      nQVWIXO100::tDigStreamSettingsBuilder::staticGetClass(), status);
}

void tMFXDigDeviceExpert::_verifyLineTree(nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // Cast without a status: capabilities of another type give null and are reported below with the
  // same code as a missing product.
  const tMFXDigDeviceCapabilities* caps = tokenCast<tMFXDigDeviceCapabilities>(getCapabilities());
  if (caps == nullptr || mProduct == nullptr) {
    setStatus(status, kStatusNullObject, kMFXDigDeviceExpertPath, __LINE__);
    return;
  }
  // A missing group, or a direction other than 1, ends the check without an error.
  if (getChannelGroup() == nullptr || getChannelGroup()->getDirection() != 1) return;
  nQVWIXO100::tLineTree* tree = getLineTree();
  for (nQVWIXO100::tSubdeviceIterator s = tree->subdevices(); !s.atEnd(); ++s) {
    for (nQVWIXO100::tLineNode* line : s->getLines()) {
      const nQVTARNRLP100::tDigitalChannelRecord* descriptor =
          findLineDescriptor(*mProduct, s->getSubdeviceNumber(), line->getLineNumber());
      // A line passes if the product has no descriptor for it, as there is nothing to hold against
      // it, or if its descriptor carries the output code.
      if (descriptor == nullptr || carriesCode(descriptor->usageIndexes, kOutputCapabilityCode)) continue;
      // The report prefers the node found under the descriptor's name and falls back to the line
      // itself when there is no name or no such node.
      const nQVWIXO100::tLineNode* named = descriptor->name != nullptr ? tree->find(descriptor->name) : nullptr;
      const nQVWIXO100::tLineNode* reported = named != nullptr ? named : line;
      tGenericStatusDescription description;
      description.addDeviceGUIDReportItem(caps->getDeviceGUID());
      description.addWStringItem(nQVTARNR100::nReportItems::kPhysicalChannel, reported->getName());
      setStatus(status, kStatusLineCannotWrite, kMFXDigDeviceExpertPath, __LINE__, &description);
      return;
    }
  }
}

}  // namespace nQVTARNX100
