// The base of every channel expert: the channel's name, the task facade of
// its task, and the links to the parent channel's expert and to the peer.
// Interface queries climb through the parents; queries through the peer
// walk along the peers.
#pragma once

#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/iTaskFacade.h"

namespace nQVTARNX100 {

// Deleted through its virtual destructor, it frees through the platform
// allocator (tHeapObject).
class tChannelExpert : public nQVQATA200::iChannelExpert, public nQVKEVA100::tHeapObject {
 public:
  // An empty name (its first buffer allocated), no facade, peer or parent.
  tChannelExpert() noexcept;
  // -50352 (a bare code, unless an error is there) when the name cannot be copied.
  tChannelExpert(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                 nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status);
  ~tChannelExpert() override;

  void setPeer(nQVQATA200::iChannelExpert* peer) override { mPeer = peer; }
  // Null when the status holds an error; otherwise the own part, else the
  // parent's answer.
  nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass& interfaceClass, nQVTRAX100::tStatus2& status) override;
  // The same, asking the peer instead of the parent.
  nQVHUXO100::tObject* queryInterfaceViaPeer(const nQVHUXO100::tClass& interfaceClass,
                                             nQVTRAX100::tStatus2& status) override;
  // Assigns the name, the facade and the parent whatever the status holds;
  // the peer stays.
  void initialize(const nQVSTL100::tWString& name, nQVQATA200::iTaskFacade* taskFacade,
                  nQVQATA200::iChannelExpert* parent, nQVTRAX100::tStatus2& status) override;
  // The expert's own part that implements the interface, or null.
  virtual nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass& interfaceClass,
                                                 nQVTRAX100::tStatus2& status) = 0;

  // After a failed operation: names the channel in the error's description
  // (item 0), once.
  void addChannelNameToStatus(nQVTRAX100::tStatus2& status) const;

  const nQVSTL100::tWString& getName() const noexcept { return mName; }
  nQVQATA200::iTaskFacade* getTaskFacade() const noexcept { return mTaskFacade; }
  nQVQATA200::iChannelExpert* getPeer() const noexcept { return mPeer; }
  nQVQATA200::iChannelExpert* getParent() const noexcept { return mParent; }

 protected:
  nQVSTL100::tWString mName;
  nQVQATA200::iTaskFacade* mTaskFacade = nullptr;  // not owned
  nQVQATA200::iChannelExpert* mPeer = nullptr;     // not owned
  nQVQATA200::iChannelExpert* mParent = nullptr;   // not owned

 private:
  void _checkName(nQVTRAX100::tStatus2& status) const;
};

}  // namespace nQVTARNX100
