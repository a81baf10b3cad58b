/*
 * Supplies the identity tokens and token-based casts of the channel interfaces, and the default
 * bodies of virtual methods that an implementation may leave alone. A cast compares the token with
 * the interface's own and otherwise hands it to the tObject base; iChannelExpert has no such base
 * and answers null instead. The scaler is also registered by name as an abstract class whose
 * creation is refused.
 */
#include "platform/vtxfu/qata/channelInterfaces.h"

#include "platform/vtxfu/qata/expertInterfaces.h"

#include <cstring>

namespace nQVQATA200 {

namespace {

constexpr int32_t kStatusAbstractClass = -88306;

nQVHUXO100::tObject* refuseAbstract(int32_t& status) {
  nQVTRAX100::recordPlatformCode(status, kStatusAbstractClass);
  return nullptr;
}
void destroyNothing(nQVHUXO100::tObject* /*object*/, int32_t& /*status*/) {}

}  // namespace

// Each token holds its own address, which makes it differ from every other token without a central
// list of numbers.
const void* const iChannelExpert::___classID = &iChannelExpert::___classID;
const void* const iChannelExpertScaler::___classID = &iChannelExpertScaler::___classID;
const void* const iChannelTaskFacade::___classID = &iChannelTaskFacade::___classID;

nQVHUXO100::tClassImplementation iChannelExpertScaler::___myClassImplementation("nQVQATA200::iChannelExpertScaler",
                                                                                &refuseAbstract, &destroyNothing,
                                                                                &iChannelExpertScaler::___classID,
                                                                                nQVHUXO100::tClassKind::abstractClass);

iChannelExpert::~iChannelExpert() = default;

void iChannelExpert::enumerateAttributeIDs(tAttributeIDAdder&, nQVTRAX100::tStatus2&) {}

void* iChannelExpert::___CPPKRLCast(iChannelExpert* object, const void* token) {
  return object != nullptr && token == &iChannelExpert::___classID ? object : nullptr;
}

void* iChannelExpertScaler::___CPPKRLCast(iChannelExpertScaler* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iChannelExpertScaler::___classID) return object;
  // The conversion to the virtual base may change the address, so it is done while the static type
  // is still known. The void* that comes back must be read only as the type the token names.
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

void* iChannelTaskFacade::___CPPKRLCast(iChannelTaskFacade* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iChannelTaskFacade::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

// Names are compared rather than records, so two records with the same name count as one class. A
// handle without a record matches nothing, not even itself.
bool isSameClass(const nQVHUXO100::tClass& a, const nQVHUXO100::tClass& b) noexcept {
  if (a.record == nullptr || b.record == nullptr) return false;
  return std::strcmp(a.getName(), b.getName()) == 0;
}

// The default lookups find nothing and leave the status untouched, so a caller has to test the
// result and not just the status.
bool iChannelTaskFacade::channelExists(const nQVSTL100::tWString&, nQVTRAX100::tStatus2&) { return false; }

iChannelExpert* iChannelTaskFacade::getChannelExpert(const nQVSTL100::tWString&, nQVTRAX100::tStatus2&) {
  return nullptr;
}

// With no return value, the status is the only way to tell the caller that no channel was made.
void iChannelTaskFacade::createChannel(const tLocalChannelSpecification&, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::recordPlatformStatus(status, -50256, "qvvtxfu", "channelInterfaces", 0);
}

void iChannelTaskFacade::addChannelUser(const nQVSTL100::tWString&, const nQVSTL100::tWString&, nQVTRAX100::tStatus2&) {
}

void iChannelTaskFacade::removeChannelUser(const nQVSTL100::tWString&, const nQVSTL100::tWString&,
                                           nQVTRAX100::tStatus2&) {}

}  // namespace nQVQATA200
