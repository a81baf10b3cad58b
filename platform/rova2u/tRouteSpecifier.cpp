// The route specifier of the routing stand-in: keeps the request as it is
// built, records every call, and records the request at each compile.
#include "platform/rova2u/tRouteSpecifier.h"

#include "platform/rova2u/routingInternal.h"

namespace nQVROVA220 {

using namespace nInternal;
using nQVTRAX100::tStatus2;

struct tRouteSpecifierState {
  tRouteRequest request;
  bool compiled = false;
};

namespace {

tRoutingCall call(uint32_t serial, const char* operation) {
  tRoutingCall c{tRoutingObjectKind::routeSpecifier, serial, operation, {}, {}, 0, false};
  return c;
}
tRoutingCall call(uint32_t serial, const char* operation, std::u16string text) {
  tRoutingCall c = call(serial, operation);
  c.text = std::move(text);
  return c;
}
tRoutingCall call(uint32_t serial, const char* operation, uint64_t value) {
  tRoutingCall c = call(serial, operation);
  c.value = value;
  return c;
}
tRoutingCall call(uint32_t serial, const char* operation, std::vector<std::u16string> list) {
  tRoutingCall c = call(serial, operation);
  c.list = std::move(list);
  return c;
}

std::u16string pairText(const nQVHUXO100::tGUID& device, const tNarrow& terminal) {
  return u"/" + deviceLabel(device) + u"/" + toU16(terminal);
}

}  // namespace

tRouteSpecifier::tRouteSpecifier(iPrimitiveSettingsManager& manager, tStatus2& status) {
  if (status.isFatal()) return;
  if (takeInjectedFailure("tRouteSpecifier", status)) return;
  mSerial = nextSerial(tRoutingObjectKind::routeSpecifier);
  mState = new tRouteSpecifierState;
  mState->request.specifier = mSerial;
  mState->request.manager = &manager;
  objectCreated();
}

tRouteSpecifier::~tRouteSpecifier() {
  if (mState != nullptr) {
    delete mState;
    objectDestroyed();
  }
}

// Each setter: a call on a specifier that was never built does nothing.
#define QV_ROUTE_CALL(...) \
  if (mState == nullptr || !recordCall(call(mSerial, __VA_ARGS__), status)) return

void tRouteSpecifier::setDefaultDevice(const nQVHUXO100::tGUID& device, tStatus2& status) {
  QV_ROUTE_CALL("setDefaultDevice", deviceLabel(device));
  mState->request.defaultDevice = deviceLabel(device);
}
void tRouteSpecifier::setDefaultDevice(const tWide& device, tStatus2& status) {
  QV_ROUTE_CALL("setDefaultDevice", toU16(device));
  mState->request.defaultDevice = toU16(device);
}
void tRouteSpecifier::setSource(const nQVHUXO100::tGUID& device, const tNarrow& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setSource", pairText(device, terminal));
  mState->request.source = pairText(device, terminal);
}
void tRouteSpecifier::setSource(const tWide& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setSource", toU16(terminal));
  mState->request.source = toU16(terminal);
}
void tRouteSpecifier::setSource(const tNarrow& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setSource", toU16(terminal));
  mState->request.source = toU16(terminal);
}
void tRouteSpecifier::setDestination(const nQVHUXO100::tGUID& device, const tNarrow& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setDestination", pairText(device, terminal));
  mState->request.destinations = {pairText(device, terminal)};
  mState->request.multipleDestinations = false;
}
void tRouteSpecifier::setDestination(const tWide& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setDestination", toU16(terminal));
  mState->request.destinations = {toU16(terminal)};
  mState->request.multipleDestinations = false;
}
void tRouteSpecifier::setDestination(const tNarrow& terminal, tStatus2& status) {
  QV_ROUTE_CALL("setDestination", toU16(terminal));
  mState->request.destinations = {toU16(terminal)};
  mState->request.multipleDestinations = false;
}
void tRouteSpecifier::setDestinations(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                                      const nQVSTL100::tVector<tNarrow>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (size_t i = 0; i < terminals.size(); ++i) {
    list.push_back(i < devices.size() ? pairText(devices[i], terminals[i]) : toU16(terminals[i]));
  }
  QV_ROUTE_CALL("setDestinations", list);
  mState->request.destinations = std::move(list);
  mState->request.multipleDestinations = true;
}
void tRouteSpecifier::setDestinations(const nQVSTL100::tVector<tNarrow>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (const tNarrow& t : terminals) list.push_back(toU16(t));
  QV_ROUTE_CALL("setDestinations", list);
  mState->request.destinations = std::move(list);
  mState->request.multipleDestinations = true;
}
void tRouteSpecifier::setDestinations(const nQVSTL100::tVector<tWide>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (const tWide& t : terminals) list.push_back(toU16(t));
  QV_ROUTE_CALL("setDestinations", list);
  mState->request.destinations = std::move(list);
  mState->request.multipleDestinations = true;
}
void tRouteSpecifier::setSignalModifiers(uint32_t modifiers, tStatus2& status) {
  QV_ROUTE_CALL("setSignalModifiers", uint64_t{modifiers});
  mState->request.modifiers = modifiers;
}
void tRouteSpecifier::setPreferredTriggerGroupName(const tNarrow& group, tStatus2& status) {
  QV_ROUTE_CALL("setPreferredTriggerGroupName", toU16(group));
  mState->request.preferredTriggerGroup = toStd(group);
}
void tRouteSpecifier::bounceOffPreferredTriggerGroup(uint32_t bounce, tStatus2& status) {
  QV_ROUTE_CALL("bounceOffPreferredTriggerGroup", uint64_t{bounce});
  mState->request.bounceOffPreferredTriggerGroup = bounce;
}
void tRouteSpecifier::attachAttributeToPolarity(int32_t attributeID, tStatus2& status) {
  QV_ROUTE_CALL("attachAttributeToPolarity", static_cast<uint64_t>(static_cast<uint32_t>(attributeID)));
  mState->request.polarityAttribute = attributeID;
}
void tRouteSpecifier::detachAttributeFromPolarity(tStatus2& status) {
  QV_ROUTE_CALL("detachAttributeFromPolarity");
  mState->request.polarityAttribute = 0;
}
void tRouteSpecifier::attachAttributeToSource(int32_t attributeID, tStatus2& status) {
  QV_ROUTE_CALL("attachAttributeToSource", static_cast<uint64_t>(static_cast<uint32_t>(attributeID)));
  mState->request.sourceAttribute = attributeID;
}
void tRouteSpecifier::detachAttributeFromSource(tStatus2& status) {
  QV_ROUTE_CALL("detachAttributeFromSource");
  mState->request.sourceAttribute = 0;
}
void tRouteSpecifier::attachAttributeToDestination(int32_t attributeID, tStatus2& status) {
  QV_ROUTE_CALL("attachAttributeToDestination", static_cast<uint64_t>(static_cast<uint32_t>(attributeID)));
  mState->request.destinationAttribute = attributeID;
}
void tRouteSpecifier::detachAttributeFromDestination(tStatus2& status) {
  QV_ROUTE_CALL("detachAttributeFromDestination");
  mState->request.destinationAttribute = 0;
}
void tRouteSpecifier::setCompileEnabled(uint32_t enabled, tStatus2& status) {
  QV_ROUTE_CALL("setCompileEnabled", uint64_t{enabled});
  mState->request.compileEnabled = enabled;
}
void tRouteSpecifier::setErrorOnIdenticalTerminals(uint32_t error, tStatus2& status) {
  QV_ROUTE_CALL("setErrorOnIdenticalTerminals", uint64_t{error});
  mState->request.errorOnIdenticalTerminals = error;
}
void tRouteSpecifier::compile(tStatus2& status) {
  QV_ROUTE_CALL("compile");
  mState->compiled = true;
  recordRouteRequest(mState->request);
}
uint32_t tRouteSpecifier::expectsControlOperations(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "expectsControlOperations"), status)) return 0;
  return mState->compiled ? 1 : 0;
}
uint32_t tRouteSpecifier::expectsCommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "expectsCommitControlOperation"), status)) return 0;
  return mState->compiled ? 1 : 0;
}
uint32_t tRouteSpecifier::expectsUncommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "expectsUncommitControlOperation"), status)) return 0;
  return mState->compiled ? 1 : 0;
}
nQVOBLA100::tControlOperation tRouteSpecifier::getCommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "getCommitControlOperation"), status) || !mState->compiled) {
    return {};
  }
  return {kRouteControlPrimitiveBase + mSerial, kCommitRouteCode};
}
nQVOBLA100::tControlOperation tRouteSpecifier::getUncommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "getUncommitControlOperation"), status) || !mState->compiled) {
    return {};
  }
  return {kRouteControlPrimitiveBase + mSerial, kUncommitRouteCode};
}
void tRouteSpecifier::release(tStatus2& status) {
  QV_ROUTE_CALL("release");
  mState->compiled = false;
}
void tRouteSpecifier::setPassthroughTerminalGroupName(const tNarrow& group, tStatus2& status) {
  QV_ROUTE_CALL("setPassthroughTerminalGroupName", toU16(group));
  mState->request.passthroughGroup = toStd(group);
}

#undef QV_ROUTE_CALL

}  // namespace nQVROVA220
