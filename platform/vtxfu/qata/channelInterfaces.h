// The framework's channel-expert interfaces: the channel expert itself, the
// scaler through which a channel's values are scaled along a chain of
// channels (parent, channel, peer), and the task facade's channel side.
#pragma once

#include "platform/huxou/objectStream.h"
#include "platform/huxou/tObject.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/attributeInterfaces.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVQATA200 {

class iTaskFacade;
class tLocalChannelSpecification;

// A channel of a task.  Interface queries name the interface by its class
// and answer the broker object that implements it (cast it with the
// interface's token), or null.
class QV_PLATFORM_API iChannelExpert {
 public:
  static const void* const ___classID;
  iChannelExpert() noexcept = default;
  iChannelExpert(const iChannelExpert&) = delete;
  iChannelExpert& operator=(const iChannelExpert&) = delete;
  static void* ___CPPKRLCast(iChannelExpert* object, const void* token);

  virtual void setPeer(iChannelExpert* peer) = 0;
  // The attribute serving the named channel, from this expert or a parent.
  virtual nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID id,
                                                      const nQVSTL100::tWString& channelName,
                                                      nQVTRAX100::tStatus2& status) = 0;
  virtual nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) = 0;
  virtual nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass& interfaceClass,
                                              nQVTRAX100::tStatus2& status) = 0;
  virtual nQVHUXO100::tObject* queryInterfaceViaPeer(const nQVHUXO100::tClass& interfaceClass,
                                                     nQVTRAX100::tStatus2& status) = 0;
  // Writes every attribute value an application set.
  virtual void exportUserDesiredValues(nQVHUXO100::iObjectWriter& sink, nQVTRAX100::tStatus2& status) = 0;
  virtual void initialize(const nQVSTL100::tWString& name, iTaskFacade* taskFacade, iChannelExpert* parent,
                          nQVTRAX100::tStatus2& status) = 0;
  // Adds, in the expert's order, the identifier of every attribute of its
  // own; getAttribute answers each of them.  An expert that does not
  // enumerate its attributes adds none (the default).
  virtual void enumerateAttributeIDs(tAttributeIDAdder& adder, nQVTRAX100::tStatus2& status);

  virtual ~iChannelExpert();
};

// One link of a channel's scaling chain.  scale moves a value along the
// chain: directions 0 and 1 start at this link, 2 and 3 end at it.
class QV_PLATFORM_API iChannelExpertScaler : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  // The interface's class (registered as an abstract class).
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tClass staticClass() noexcept { return {&___myClassImplementation, 0}; }
  static void* ___CPPKRLCast(iChannelExpertScaler* object, const void* token);

  virtual double scale(double value, uint32_t selector, uint32_t direction, uint32_t option, uint32_t* flagOut,
                       nQVTRAX100::tStatus2& status) = 0;
};

// The task's channel side.
class QV_PLATFORM_API iChannelTaskFacade : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iChannelTaskFacade* object, const void* token);

  // The attribute provider of the named channel, or null.
  virtual iAttributeProvider* getChannelAttributeProvider(const nQVSTL100::tWString& channelName,
                                                          nQVTRAX100::tStatus2& status) = 0;

  // The task's channels by name: whether one exists and its expert (null
  // when there is none); a channel made from a local specification (a
  // facade that cannot make one reports -50256); and the channels that use
  // another, internal one (it lives while it has users).
  virtual bool channelExists(const nQVSTL100::tWString& channelName, nQVTRAX100::tStatus2& status);
  virtual iChannelExpert* getChannelExpert(const nQVSTL100::tWString& channelName, nQVTRAX100::tStatus2& status);
  virtual void createChannel(const tLocalChannelSpecification& specification, nQVTRAX100::tStatus2& status);
  virtual void addChannelUser(const nQVSTL100::tWString& channelName, const nQVSTL100::tWString& user,
                              nQVTRAX100::tStatus2& status);
  virtual void removeChannelUser(const nQVSTL100::tWString& channelName, const nQVSTL100::tWString& user,
                                 nQVTRAX100::tStatus2& status);
};

// True when both handles name a class and the names are equal.
QV_PLATFORM_API bool isSameClass(const nQVHUXO100::tClass& a, const nQVHUXO100::tClass& b) noexcept;

}  // namespace nQVQATA200
