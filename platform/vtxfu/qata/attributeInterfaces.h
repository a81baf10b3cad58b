// The interfaces around attributes: the strategies that commit and refresh
// an attribute's value, the observer told of a change, the provider that
// finds an attribute by identifier and the range initializer created by
// class name.
//
// Each interface carries an identity token and a static cast, so broker
// classes that implement it can answer casts to it.
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVQATA200 {

class tAttributeBase;
// The attribute as the committal strategies name it.
using iAttribute = tAttributeBase;
// The task's facade (iTaskFacade.h); an attribute asks it whether changes
// are locked.
class iTaskFacade;

// Collects the identifiers of the attributes an expert has, for the
// enumerations of the expert interfaces (enumerateAttributeIDs).
using tAttributeIDAdder = iItemAdder<nQVVTXA100::tAttributeID>;

// Sends an attribute's new value on to where it takes effect while a task
// runs.  The result is the strategy's own (the attribute's set returns it).
class QV_PLATFORM_API iAttributeCommittalStrategy {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iAttributeCommittalStrategy* object, const void* token);
  // Defined in the library, so no user emits the deleting destructor.
  virtual ~iAttributeCommittalStrategy();
  virtual uint32_t commit(iAttribute& attribute, nQVTRAX100::tStatus2& status) = 0;
};

// Brings an attribute's effective value up to date before it is read.
class QV_PLATFORM_API iAttributeRetrievalStrategy {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iAttributeRetrievalStrategy* object, const void* token);
  // Defined in the library, so no user emits the deleting destructor.
  virtual ~iAttributeRetrievalStrategy();
  virtual void retrieve(iAttribute& attribute, nQVTRAX100::tStatus2& status) = 0;
};

// Told of a change of an observable attribute: previous is a snapshot of
// the attribute before the change.  An error in the status refuses the
// change, and the changer puts the attribute back as it was.
class QV_PLATFORM_API iAttributeObserver {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iAttributeObserver* object, const void* token);
  // Defined in the library, so no user emits the deleting destructor.
  virtual ~iAttributeObserver();
  virtual void notify(const iAttribute& previous, iAttribute& attribute, nQVTRAX100::tStatus2& status) = 0;
};

// Finds an attribute by identifier; null when there is none.
class QV_PLATFORM_API iAttributeProvider {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iAttributeProvider* object, const void* token);
  // Defined in the library, so no user emits the deleting destructor.
  virtual ~iAttributeProvider();
  // requester names who asks (a channel name, or null).
  virtual iAttribute* getAttribute(nQVVTXA100::tAttributeID id, const char16_t* requester,
                                   nQVTRAX100::tStatus2& status) = 0;
  virtual iAttribute* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) = 0;
};

// Completes the ranges of a channel's attributes; created by class name.
class QV_PLATFORM_API iAttributeRangeInitializer : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iAttributeRangeInitializer* object, const void* token);
  virtual void initializeRanges(iAttributeProvider* provider, nQVTRAX100::tStatus2& status) = 0;
};

}  // namespace nQVQATA200
