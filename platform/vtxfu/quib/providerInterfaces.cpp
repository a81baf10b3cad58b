/*
 * Supplies the working parts behind the provider interfaces: default buffer sizes, stream flavor
 * objects, terminal environments, class tokens with their casts, and a provider that reports one
 * terminal. Flavors are made and destroyed through the factory, and a shared atomic counter
 * follows how many exist. The casts go through one template that checks the interface's own token
 * and then defers to tObject.
 */
#include "platform/vtxfu/quib/providerInterfaces.h"

#include <atomic>
#include <cmath>

namespace nQVQUIB200 {

namespace {

constexpr int32_t kOutOfMemory = -50352;
// Raised by the constructor and lowered by the destructor of tStreamFlavor; atomic so that flavors
// may come and go on several threads.
std::atomic<int64_t> gLiveFlavors{0};

class tStreamFlavor final : public iStreamFlavor {
 public:
  explicit tStreamFlavor(bool input) noexcept : mInput(input) { ++gLiveFlavors; }
  ~tStreamFlavor() override { --gLiveFlavors; }
  bool isInput() const noexcept override { return mInput; }

 private:
  bool mInput;
};

iStreamFlavor* createFlavor(bool input, nQVTRAX100::tStatus2& status) {
  int32_t code = 0;
  tStreamFlavor* flavor = nQVKEVA100::newObject<tStreamFlavor>(&code, input);
  if (flavor == nullptr) {
    // If newObject leaves the code at 0, the out-of-memory code is used, so a null result is never
    // recorded as success.
    nQVTRAX100::recordPlatformStatus(status, code != 0 ? code : kOutOfMemory, "qvvtxfu", "qvquib\\tStreamFlavorFactory",
                                     __LINE__);
  }
  return flavor;
}

template <class I>
void* castTo(I* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &I::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

}  // namespace

uint64_t getDefaultContinuousBufferSize(double rate, nQVTRAX100::tStatus2& /*status*/) {
  // The isfinite test catches NaN and infinity before the comparisons; zero and negative rates
  // also take this default.
  if (!std::isfinite(rate) || !(rate > 0.0)) return 10000;
  // Upper limits are inclusive: a rate of 100.0 gives 1000, while 100.5 already gives 10000.
  if (rate <= 100.0) return 1000;
  if (rate <= 10000.0) return 10000;
  if (rate <= 1000000.0) return 100000;
  return 1000000;
}

double tInputPieceWisePolynomialScaleExpression::evaluate(double raw, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal() || mInput == nullptr) return raw;
  return mInput->evaluate(raw, status);
}

iStreamFlavor::~iStreamFlavor() = default;

iStreamFlavor* tStreamFlavorFactory::createInputStreamFlavor(nQVTRAX100::tStatus2& status) {
  // With an error already present nothing is allocated, and the caller gets null with the first
  // error kept.
  return status.isFatal() ? nullptr : createFlavor(true, status);
}
iStreamFlavor* tStreamFlavorFactory::createOutputStreamFlavor(nQVTRAX100::tStatus2& status) {
  return status.isFatal() ? nullptr : createFlavor(false, status);
}
void tStreamFlavorFactory::destroyStreamFlavor(iStreamFlavor* flavor, nQVTRAX100::tStatus2& /*status*/) {
  // The status is not consulted, so a flavor is released even while an error is being carried.
  nQVKEVA100::deleteObject(flavor);
}
int64_t tStreamFlavorFactory::liveFlavors() noexcept { return gLiveFlavors.load(); }

void tTerminal::setEnvironment(const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status) {
  // Copying into a local first means that a failed allocation leaves mEnvironment as it was. The
  // assignment afterwards is checked separately.
  nQVOBLA100::tEnvironmentID copy(environment);
  if (copy.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, "qvvtxfu", "qvquib\\tTerminal", __LINE__);
    return;
  }
  mEnvironment = copy;
  if (mEnvironment.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, kOutOfMemory, "qvvtxfu", "qvquib\\tTerminal", __LINE__);
  }
}

const void* const iTerminalProviderExpert::___classID = &iTerminalProviderExpert::___classID;
const void* const iInputProviderExpert::___classID = &iInputProviderExpert::___classID;
const void* const iOutputProviderExpert::___classID = &iOutputProviderExpert::___classID;

namespace {
// Creator registered for an abstract class: it makes no instance and records an error code
// instead. Its counterpart below has nothing to destroy.
nQVHUXO100::tObject* refuseAbstractInputProvider(int32_t& status) {
  nQVTRAX100::recordPlatformCode(status, -88306);
  return nullptr;
}
void destroyNoInputProvider(nQVHUXO100::tObject* /*object*/, int32_t& /*status*/) {}
}  // namespace

// Ties the class name, the two functions above and the class token together, marked as abstract.
nQVHUXO100::tClassImplementation iInputProviderExpert::___myClassImplementation("nQVQUIB200::iInputProviderExpert",
                                                                                &refuseAbstractInputProvider,
                                                                                &destroyNoInputProvider,
                                                                                &iInputProviderExpert::___classID,
                                                                                nQVHUXO100::tClassKind::abstractClass);

void* iTerminalProviderExpert::___CPPKRLCast(iTerminalProviderExpert* object, const void* token) {
  return castTo(object, token);
}
void* iInputProviderExpert::___CPPKRLCast(iInputProviderExpert* object, const void* token) {
  return castTo(object, token);
}
void* iOutputProviderExpert::___CPPKRLCast(iOutputProviderExpert* object, const void* token) {
  return castTo(object, token);
}

void tStreamTerminalProvider::provideTerminals(tTerminalAdder& adder, uint32_t& terminalsChanged,
                                               nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTerminal terminal;
  terminal.setPrimitiveID(primitiveID);
  adder.add(terminal, status);
  // The flag compares against the previous successful entry into this method: if 5 was provided
  // last and primitiveID is now 7, it is 1, and 0 on the next call unless the ID changes again.
  // With an error on entry both the flag and the remembered ID stay untouched.
  terminalsChanged = primitiveID != mLastProvided ? 1 : 0;
  mLastProvided = primitiveID;
}
const void* tStreamTerminalProvider::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tStreamTerminalProvider*>(this)->___CPPKRLDynamicCast(token);
}
void* tStreamTerminalProvider::___CPPKRLDynamicCast(const void* token) {
  return iTerminalProviderExpert::___CPPKRLCast(this, token);
}

}  // namespace nQVQUIB200
