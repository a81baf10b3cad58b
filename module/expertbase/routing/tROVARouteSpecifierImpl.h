// The route specifier of the routing facade over the platform routing
// library: every call goes to the library's route specifier unchanged,
// except that the signal modifiers keep only the invert bit and bit 31.
#pragma once

#include "module/expertbase/routing/iRoutingFactory.h"
#include "platform/rova2u/tRouteSpecifier.h"

namespace nQVSWERVE000::nInternal {

// The modifier bits that reach the routing library.
inline constexpr uint32_t kForwardedSignalModifiers = 0x80000002u;

// Adapts the library's route specifier to the facade interface, so that experts can hold it
// through iRouteSpecifierImpl and needn't know which implementation they were given. The class is
// final, and its one data member is the library object.
class tROVARouteSpecifierImpl final : public iRouteSpecifierImpl {
 public:
  // Building the library object is all that happens here. A constructor has no return value, so a
  // failure can show only in the status; the wrapper exists even then, and its creator must check
  // the status before handing it out.
  tROVARouteSpecifierImpl(nQVROVA220::iPrimitiveSettingsManager& manager, nQVTRAX100::tStatus2& status)
      : mSpecifier(manager, status) {}
  // Destroys mSpecifier through its own destructor; release is not called explicitly on this path.
  ~tROVARouteSpecifierImpl() override = default;

  void setDefaultDevice(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) override;
  void setDefaultDevice(const tWide& device, nQVTRAX100::tStatus2& status) override;
  void setSource(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setSource(const tWide& terminal, nQVTRAX100::tStatus2& status) override;
  void setSource(const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setDestination(const nQVHUXO100::tGUID& device, const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setDestination(const tWide& terminal, nQVTRAX100::tStatus2& status) override;
  void setDestination(const tNarrow& terminal, nQVTRAX100::tStatus2& status) override;
  void setDestinations(const nQVSTL100::tVector<nQVHUXO100::tGUID>& devices,
                       const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) override;
  // This overload and the next differ only in the string type of the list, so the element type
  // decides which one a call reaches.
  void setDestinations(const nQVSTL100::tVector<tNarrow>& terminals, nQVTRAX100::tStatus2& status) override;
  void setDestinations(const nQVSTL100::tVector<tWide>& terminals, nQVTRAX100::tStatus2& status) override;
  // Applies kForwardedSignalModifiers before the library sees the word.
  void setSignalModifiers(uint32_t modifiers, nQVTRAX100::tStatus2& status) override;
  void setPreferredTriggerGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status) override;
  void bounceOffPreferredTriggerGroup(uint32_t bounce, nQVTRAX100::tStatus2& status) override;
  void attachAttributeToPolarity(int32_t attributeID, nQVTRAX100::tStatus2& status) override;
  void detachAttributeFromPolarity(nQVTRAX100::tStatus2& status) override;
  void attachAttributeToSource(int32_t attributeID, nQVTRAX100::tStatus2& status) override;
  void detachAttributeFromSource(nQVTRAX100::tStatus2& status) override;
  void attachAttributeToDestination(int32_t attributeID, nQVTRAX100::tStatus2& status) override;
  void detachAttributeFromDestination(nQVTRAX100::tStatus2& status) override;
  void setCompileEnabled(uint32_t enabled, nQVTRAX100::tStatus2& status) override;
  void setErrorOnIdenticalTerminals(uint32_t error, nQVTRAX100::tStatus2& status) override;
  void compile(nQVTRAX100::tStatus2& status) override;
  uint32_t expectsControlOperations(nQVTRAX100::tStatus2& status) override;
  uint32_t expectsCommitControlOperation(nQVTRAX100::tStatus2& status) override;
  uint32_t expectsUncommitControlOperation(nQVTRAX100::tStatus2& status) override;
  nQVOBLA100::tControlOperation getCommitControlOperation(nQVTRAX100::tStatus2& status) override;
  nQVOBLA100::tControlOperation getUncommitControlOperation(nQVTRAX100::tStatus2& status) override;
  void release(nQVTRAX100::tStatus2& status) override;
  void setPassthroughTerminalGroupName(const tNarrow& group, nQVTRAX100::tStatus2& status) override;

  // Gives direct access to the library object. Calls made through it skip the modifier mask, and
  // the reference is valid only while this wrapper lives.
  nQVROVA220::tRouteSpecifier& specifier() noexcept { return mSpecifier; }

 private:
  // Held by value, so each wrapper has its own library specifier with the same lifetime, and no
  // separate allocation or null check is needed here.
  nQVROVA220::tRouteSpecifier mSpecifier;
};

}  // namespace nQVSWERVE000::nInternal
