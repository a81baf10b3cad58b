/*
 * Supplies the parts of attributes that exist once: identity tokens, casts, strategy calls and
 * error reporting. A cast enters through a static ___CPPKRLCast, which calls the virtual
 * ___CPPKRLDynamicCast; each class there compares its own token and passes a mismatch to its base,
 * down to tAttributeBase and then tObject. Tokens are compared by address, so each instantiation
 * needs exactly one definition, and the explicit instantiations at the end provide it.
 */
#include "platform/vtxfu/qata/tAttribute.h"

#include "platform/traxu/reportables.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVQATA200 {

// ---- interface tokens ---------------------------------------------------

#define QV_PLAIN_INTERFACE_(I)                                              \
  const void* const I::___classID = &I::___classID;                         \
  void* I::___CPPKRLCast(I* object, const void* token) {                    \
    return object != nullptr && token == &I::___classID ? object : nullptr; \
  }                                                                         \
  I::~I() = default;
// These four casts know one token each and answer null for any other, tObject's included;
// iAttributeRangeInitializer below does fall back to tObject.
QV_PLAIN_INTERFACE_(iAttributeCommittalStrategy)
QV_PLAIN_INTERFACE_(iAttributeRetrievalStrategy)
QV_PLAIN_INTERFACE_(iAttributeObserver)
QV_PLAIN_INTERFACE_(iAttributeProvider)
#undef QV_PLAIN_INTERFACE_

const void* const iAttributeRangeInitializer::___classID = &iAttributeRangeInitializer::___classID;
void* iAttributeRangeInitializer::___CPPKRLCast(iAttributeRangeInitializer* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &iAttributeRangeInitializer::___classID) return object;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(object), token);
}

// ---- tAttributeBase -----------------------------------------------------

const void* const tAttributeBase::___classID = &tAttributeBase::___classID;

// The virtual call starts at the object's most derived class, so a tAttributeBase pointer to an
// enumeration attribute can be cast down to tAttributeEnum as well as up.
void* tAttributeBase::___CPPKRLCast(tAttributeBase* object, const void* token) {
  return object != nullptr ? object->___CPPKRLDynamicCast(token) : nullptr;
}

tAttributeBase::~tAttributeBase() = default;

const void* tAttributeBase::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tAttributeBase*>(this)->___CPPKRLDynamicCast(token);
}

void* tAttributeBase::___CPPKRLDynamicCast(const void* token) {
  if (token == &tAttributeBase::___classID) return this;
  return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVVTXA100::tAttributeID tAttributeBase::getID(nQVTRAX100::tStatus2&) const { return mID; }

// Reached when tAttribute<T> finds the width wrong: a double attribute given 32 raw bits ends
// here, its copies and state words untouched.
bool tAttributeBase::_initializeRaw32(uint32_t) noexcept { return false; }
bool tAttributeBase::_initializeRaw64(uint64_t) noexcept { return false; }

uint32_t tAttributeBase::_invokeCommittalStrategy(nQVTRAX100::tStatus2& status) {
  return mCommittal != nullptr ? mCommittal->commit(*this, status) : 0;
}

void tAttributeBase::_invokeRetrievalStrategy(nQVTRAX100::tStatus2& status) {
  if (mRetrieval != nullptr) mRetrieval->retrieve(*this, status);
}

bool tAttributeBase::setStatusAndDescription(nQVTRAX100::tStatus2& status, int32_t code, const char* component,
                                             const char* file, uint32_t line) const {
  if (code == 0) return false;
  // With a warning held, -50352 passes because isFatal() is false, while a positive code is turned
  // away because isSuccess() is false too.
  if (code < 0 ? status.isFatal() : !status.isSuccess()) return false;
  nQVTRAX100::tStatus2Description description;
  nQVTRAX100::tStatus2 scratch;  // a failed item only leaves the description shorter
  description.addReportItem(43, nQVTRAX100::tPropertyIDReportable(mID, scratch), scratch);
  // Zero from the allocation means nothing was recorded, so callers get false for that as well as
  // for a refused code.
  return status._allocateImplementationObject(code, component, file, line, &description) != 0;
}

// ---- one token per instantiation ----------------------------------------

template <class T>
const void* const tAttribute<T>::___classID = &tAttribute<T>::___classID;
// Hides the token inherited from tAttribute<int32_t>, which keeps two enumeration types apart
// although both store an int32_t.
template <class E>
const void* const tAttributeEnum<E>::___classID = &tAttributeEnum<E>::___classID;
template <class T>
const void* const tAttributeObservable<T>::___classID = &tAttributeObservable<T>::___classID;

// The header only declares the tokens, so a new value type needs a line here, or code using its
// token will not link.
template const void* const tAttribute<int32_t>::___classID;
template const void* const tAttribute<uint32_t>::___classID;
template const void* const tAttribute<uint64_t>::___classID;
template const void* const tAttribute<double>::___classID;
template const void* const tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::___classID;
template const void* const tAttribute<tWideStringList>::___classID;
template const void* const tAttribute<tDoubleVector>::___classID;

// Observable attributes have tokens for five value types; the string list and the double vector
// have none.
template const void* const tAttributeObservable<int32_t>::___classID;
template const void* const tAttributeObservable<uint32_t>::___classID;
template const void* const tAttributeObservable<uint64_t>::___classID;
template const void* const tAttributeObservable<double>::___classID;
template const void* const tAttributeObservable<nQVVTXS100::tCaseInsensitiveBasicString>::___classID;

#define QV_ENUM_ATTRIBUTE_TOKEN_(E) template const void* const tAttributeEnum<nQVVTXA100::E>::___classID;
QV_FOR_EACH_ATTRIBUTE_ENUMERATION(QV_ENUM_ATTRIBUTE_TOKEN_)
#undef QV_ENUM_ATTRIBUTE_TOKEN_

}  // namespace nQVQATA200
