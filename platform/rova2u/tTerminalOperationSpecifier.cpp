// The terminal-operation specifier of the routing stand-in: keeps the
// operation as it is built, records every call, and records the operation
// at each compile.
#include "platform/rova2u/tTerminalOperationSpecifier.h"

#include "platform/rova2u/routingInternal.h"

namespace nQVROVA230 {

using namespace nQVROVA220::nInternal;
using nQVROVA220::tRoutingCall;
using nQVROVA220::tRoutingObjectKind;
using nQVTRAX100::tStatus2;

struct tTerminalOperationSpecifierState {
  nQVROVA220::tTerminalOperationRequest request;
  bool compiled = false;
};

namespace {

tRoutingCall call(uint32_t serial, const char* operation) {
  tRoutingCall c{tRoutingObjectKind::terminalOperation, serial, operation, {}, {}, 0, false};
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

std::u16string pairText(const nQVHUXO100::tGUID& device, const nQVROVA220::tNarrow& terminal) {
  return u"/" + deviceLabel(device) + u"/" + toU16(terminal);
}

}  // namespace

tTerminalOperationSpecifier::tTerminalOperationSpecifier(nQVROVA220::iPrimitiveSettingsManager& manager,
                                                         tStatus2& status) {
  if (status.isFatal()) return;
  if (takeInjectedFailure("tTerminalOperationSpecifier", status)) return;
  mSerial = nextSerial(tRoutingObjectKind::terminalOperation);
  mState = new tTerminalOperationSpecifierState;
  mState->request.specifier = mSerial;
  mState->request.manager = &manager;
  objectCreated();
}

tTerminalOperationSpecifier::~tTerminalOperationSpecifier() {
  if (mState != nullptr) {
    delete mState;
    objectDestroyed();
  }
}

#define QV_TERMINAL_CALL(...) \
  if (mState == nullptr || !recordCall(call(mSerial, __VA_ARGS__), status)) return

void tTerminalOperationSpecifier::setWhatToDo(const tTerminalOperationFlavor& flavor, tStatus2& status) {
  QV_TERMINAL_CALL("setWhatToDo", static_cast<uint64_t>(static_cast<uint32_t>(flavor)));
  mState->request.flavor = flavor;
}
void tTerminalOperationSpecifier::setDefaultDevice(const nQVHUXO100::tGUID& device, tStatus2& status) {
  QV_TERMINAL_CALL("setDefaultDevice", deviceLabel(device));
  mState->request.defaultDevice = deviceLabel(device);
}
void tTerminalOperationSpecifier::setDefaultDevice(const tWide& device, tStatus2& status) {
  QV_TERMINAL_CALL("setDefaultDevice", toU16(device));
  mState->request.defaultDevice = toU16(device);
}
void tTerminalOperationSpecifier::setTerminal(const nQVHUXO100::tGUID& device, const tNarrow& terminal,
                                              tStatus2& status) {
  QV_TERMINAL_CALL("setTerminal", pairText(device, terminal));
  mState->request.terminals = {pairText(device, terminal)};
}
void tTerminalOperationSpecifier::setTerminal(const tWide& terminal, tStatus2& status) {
  QV_TERMINAL_CALL("setTerminal", toU16(terminal));
  mState->request.terminals = {toU16(terminal)};
}
void tTerminalOperationSpecifier::setTerminal(const tNarrow& terminal, tStatus2& status) {
  QV_TERMINAL_CALL("setTerminal", toU16(terminal));
  mState->request.terminals = {toU16(terminal)};
}
void tTerminalOperationSpecifier::setTerminals(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                                               const nQVSTL100::tVector<tNarrow>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (size_t i = 0; i < terminals.size(); ++i) {
    list.push_back(i < devices.size() ? pairText(devices[i], terminals[i]) : toU16(terminals[i]));
  }
  QV_TERMINAL_CALL("setTerminals", list);
  mState->request.terminals = std::move(list);
}
void tTerminalOperationSpecifier::setTerminals(const nQVSTL100::tVector<tWide>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (const tWide& t : terminals) list.push_back(toU16(t));
  QV_TERMINAL_CALL("setTerminals", list);
  mState->request.terminals = std::move(list);
}
void tTerminalOperationSpecifier::setTerminals(const nQVSTL100::tVector<tNarrow>& terminals, tStatus2& status) {
  std::vector<std::u16string> list;
  for (const tNarrow& t : terminals) list.push_back(toU16(t));
  QV_TERMINAL_CALL("setTerminals", list);
  mState->request.terminals = std::move(list);
}
void tTerminalOperationSpecifier::setErrorOnReservationFailure(uint32_t error, tStatus2& status) {
  QV_TERMINAL_CALL("setErrorOnReservationFailure", uint64_t{error});
  mState->request.errorOnReservationFailure = error;
}
void tTerminalOperationSpecifier::compile(tStatus2& status) {
  QV_TERMINAL_CALL("compile");
  mState->compiled = true;
  recordTerminalOperationRequest(mState->request);
}
uint32_t tTerminalOperationSpecifier::expectsCommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "expectsCommitControlOperation"), status)) return 0;
  return mState->compiled ? 1 : 0;
}
uint32_t tTerminalOperationSpecifier::expectsUncommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "expectsUncommitControlOperation"), status)) return 0;
  return mState->compiled ? 1 : 0;
}
nQVOBLA100::tControlOperation tTerminalOperationSpecifier::getCommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "getCommitControlOperation"), status) || !mState->compiled) {
    return {};
  }
  return {kTerminalControlPrimitiveBase + mSerial, kCommitTerminalCode};
}
nQVOBLA100::tControlOperation tTerminalOperationSpecifier::getUncommitControlOperation(tStatus2& status) {
  if (mState == nullptr || !recordCall(call(mSerial, "getUncommitControlOperation"), status) || !mState->compiled) {
    return {};
  }
  return {kTerminalControlPrimitiveBase + mSerial, kUncommitTerminalCode};
}
void tTerminalOperationSpecifier::release(tStatus2& status) {
  QV_TERMINAL_CALL("release");
  mState->compiled = false;
}

#undef QV_TERMINAL_CALL

}  // namespace nQVROVA230
