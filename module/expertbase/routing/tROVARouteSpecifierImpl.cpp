/*
 * Forwards each facade call to the routing library's route specifier held in mSpecifier, passing
 * the caller's status along. No function here tests that status: the library does nothing when it
 * holds an error, so a run of setters followed by compile can share one status and be checked at
 * the end. Results come back as the library gives them, and the only argument altered on the way
 * is the signal modifier word.
 */
#include "module/expertbase/routing/tROVARouteSpecifierImpl.h"

namespace nQVSWERVE000::nInternal {

using nQVHUXO100::tGUID;
using nQVTRAX100::tStatus2;
// An alias names the very same type as nQVSTL100::tVector, so the definitions below still match
// the signatures declared in the header.
template <class T>
using tVector = nQVSTL100::tVector<T>;

// The argument type picks the library overload: a GUID here, a case-insensitive wide name in the
// next function. Converting between them here would change which one is called.
void tROVARouteSpecifierImpl::setDefaultDevice(const tGUID& device, tStatus2& status) {
  mSpecifier.setDefaultDevice(device, status);
}
void tROVARouteSpecifierImpl::setDefaultDevice(const tWide& device, tStatus2& status) {
  mSpecifier.setDefaultDevice(device, status);
}
void tROVARouteSpecifierImpl::setSource(const tGUID& device, const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setSource(device, terminal, status);
}
void tROVARouteSpecifierImpl::setSource(const tWide& terminal, tStatus2& status) {
  mSpecifier.setSource(terminal, status);
}
// Narrow and wide terminal names take separate library overloads, and the string is handed over
// without being composed or qualified first.
void tROVARouteSpecifierImpl::setSource(const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setSource(terminal, status);
}
void tROVARouteSpecifierImpl::setDestination(const tGUID& device, const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setDestination(device, terminal, status);
}
void tROVARouteSpecifierImpl::setDestination(const tWide& terminal, tStatus2& status) {
  mSpecifier.setDestination(terminal, status);
}
void tROVARouteSpecifierImpl::setDestination(const tNarrow& terminal, tStatus2& status) {
  mSpecifier.setDestination(terminal, status);
}
// The lengths of the two lists are not compared here, nor are empty lists filtered out; both go to
// the library as they are.
void tROVARouteSpecifierImpl::setDestinations(const tVector<tGUID>& devices, const tVector<tNarrow>& terminals,
                                              tStatus2& status) {
  mSpecifier.setDestinations(devices, terminals, status);
}
void tROVARouteSpecifierImpl::setDestinations(const tVector<tNarrow>& terminals, tStatus2& status) {
  mSpecifier.setDestinations(terminals, status);
}
void tROVARouteSpecifierImpl::setDestinations(const tVector<tWide>& terminals, tStatus2& status) {
  mSpecifier.setDestinations(terminals, status);
}
// Bits outside the mask are cleared without an error: 0x00000003 becomes 0x00000002, and
// 0x80000004 becomes 0x80000000. A word with neither bit set, such as 1, still reaches the library
// as 0, so the call is made in every case.
void tROVARouteSpecifierImpl::setSignalModifiers(uint32_t modifiers, tStatus2& status) {
  mSpecifier.setSignalModifiers(modifiers & kForwardedSignalModifiers, status);
}
void tROVARouteSpecifierImpl::setPreferredTriggerGroupName(const tNarrow& group, tStatus2& status) {
  mSpecifier.setPreferredTriggerGroupName(group, status);
}
void tROVARouteSpecifierImpl::bounceOffPreferredTriggerGroup(uint32_t bounce, tStatus2& status) {
  mSpecifier.bounceOffPreferredTriggerGroup(bounce, status);
}
// The ID is signed and passes through without a range check, as in the other two attach functions.
void tROVARouteSpecifierImpl::attachAttributeToPolarity(int32_t attributeID, tStatus2& status) {
  mSpecifier.attachAttributeToPolarity(attributeID, status);
}
void tROVARouteSpecifierImpl::detachAttributeFromPolarity(tStatus2& status) {
  mSpecifier.detachAttributeFromPolarity(status);
}
void tROVARouteSpecifierImpl::attachAttributeToSource(int32_t attributeID, tStatus2& status) {
  mSpecifier.attachAttributeToSource(attributeID, status);
}
void tROVARouteSpecifierImpl::detachAttributeFromSource(tStatus2& status) {
  mSpecifier.detachAttributeFromSource(status);
}
void tROVARouteSpecifierImpl::attachAttributeToDestination(int32_t attributeID, tStatus2& status) {
  mSpecifier.attachAttributeToDestination(attributeID, status);
}
void tROVARouteSpecifierImpl::detachAttributeFromDestination(tStatus2& status) {
  mSpecifier.detachAttributeFromDestination(status);
}
void tROVARouteSpecifierImpl::setCompileEnabled(uint32_t enabled, tStatus2& status) {
  mSpecifier.setCompileEnabled(enabled, status);
}
void tROVARouteSpecifierImpl::setErrorOnIdenticalTerminals(uint32_t error, tStatus2& status) {
  mSpecifier.setErrorOnIdenticalTerminals(error, status);
}
void tROVARouteSpecifierImpl::compile(tStatus2& status) { mSpecifier.compile(status); }
// The answer alone doesn't show a failure, so the status has to be read along with it.
uint32_t tROVARouteSpecifierImpl::expectsControlOperations(tStatus2& status) {
  return mSpecifier.expectsControlOperations(status);
}
uint32_t tROVARouteSpecifierImpl::expectsCommitControlOperation(tStatus2& status) {
  return mSpecifier.expectsCommitControlOperation(status);
}
uint32_t tROVARouteSpecifierImpl::expectsUncommitControlOperation(tStatus2& status) {
  return mSpecifier.expectsUncommitControlOperation(status);
}
// The library's value is returned as it is; kNoControlOperation is not substituted when the call
// fails.
nQVOBLA100::tControlOperation tROVARouteSpecifierImpl::getCommitControlOperation(tStatus2& status) {
  return mSpecifier.getCommitControlOperation(status);
}
nQVOBLA100::tControlOperation tROVARouteSpecifierImpl::getUncommitControlOperation(tStatus2& status) {
  return mSpecifier.getUncommitControlOperation(status);
}
// Releases through the library but leaves mSpecifier constructed; the member is destroyed only
// together with this object.
void tROVARouteSpecifierImpl::release(tStatus2& status) { mSpecifier.release(status); }
void tROVARouteSpecifierImpl::setPassthroughTerminalGroupName(const tNarrow& group, tStatus2& status) {
  mSpecifier.setPassthroughTerminalGroupName(group, status);
}

}  // namespace nQVSWERVE000::nInternal
