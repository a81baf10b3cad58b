/*
 * Binds the digital input resource, plus an output resource when the settings name one, then
 * builds register maps over them on the first getPrimitive call and hands out one cached
 * primitive. The primitive borrows the maps, which the supervisor owns. Binding has to come before
 * getPrimitive, and event 1 in direction mode 1 needs the primitive to exist already. Writes merge
 * the masked bits into a shadow of all lines before the output register is touched. Unreserve
 * destroys the primitive and its maps, so a pointer obtained earlier must not be used after it.
 */
#include "module/supervisors/immediate/tKORACDIOUserImmedDigSupervisor.h"

#include "module/supervisors/common.h"
#include "module/supervisors/sourcePaths.h"

// Report lines.
namespace {
// Each number goes into a status together with a source path and tells one failure from another:
// 86 means no input resource was found, 93 no output resource.
constexpr uint32_t kLineWriteWithoutOutput = 22;
constexpr uint32_t kLinePrimitiveUnsupported = 33;
constexpr uint32_t kLineSettingsClass = 75;
constexpr uint32_t kLineBindNoInputResource = 86;
constexpr uint32_t kLineBindInputClass = 89;
constexpr uint32_t kLineBindNoOutputResource = 93;
constexpr uint32_t kLineBindOutputClass = 95;
constexpr uint32_t kLineStartWithoutPrimitive = 137;
constexpr uint32_t kLineEventUnsupported = 151;
constexpr uint32_t kLinePrimitiveUnbound = 164;
constexpr uint32_t kLinePrimitiveInputMap = 167;
constexpr uint32_t kLinePrimitiveOutputMap = 170;
constexpr uint32_t kLinePrimitiveAllocation = 174;
}  // namespace

namespace nQVTARNP100 {

using nQVTARNR100::kImmedDigPrimitivePath;
using nQVTARNR100::nQVKOALA_1_0::setStatus;

uint32_t tKORAUserImmedDigPrimitive::read(uint32_t mask, uint32_t* value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return 0;
  nQVREGS000::tRegister& input = mDI->tStatic_Digital_Input_Register;
  // Without the refresh the field would come from the register object's stored copy instead of the
  // present line states.
  input.refresh(&status);
  const uint32_t lines = input.getField(0, &status);
  // Lines outside the mask come back as 0: states 0b1101 with mask 0b0110 give 0b0100. The caller
  // may pass null when it does not want the value.
  if (value != nullptr) *value = lines & mask;
  return 1;
}

bool tKORAUserImmedDigPrimitive::write(uint32_t mask, uint32_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  // getPrimitive passes a null output map when the direction mode drives no lines.
  if (mDO == nullptr) {
    setStatus(status, nQVTARNR100::kStatusInternalError, kImmedDigPrimitivePath, kLineWriteWithoutOutput);
    return false;
  }
  // Bits outside the mask keep their shadow value. Shadow 0b1100, mask 0b0110 and value 0b0010
  // give 0b1000 | 0b0010 = 0b1010.
  mOutputShadow = (~mask & mOutputShadow) | (mask & value);
  nQVREGS000::tRegister& output = mDO->tStatic_Digital_Output_Register;
  if (output.getField(0, &status) != mOutputShadow) output.setField(0, mOutputShadow, &status);
  output.flush(&status, 0);  // writes only when the shadow is dirty
  return !status.isFatal();
}

void tKORAUserImmedDigPrimitive::unsupportedOperation2(nQVTRAX100::tStatus2& status) {
  setStatus(status, nQVTARNR100::kStatusNotSupported, kImmedDigPrimitivePath, kLinePrimitiveUnsupported);
}

}  // namespace nQVTARNP100

namespace nQVTARNR100 {

using nQVKOALA_1_0::setStatus;

QV_REGISTER_CLASS(nQVTARNR100::tKORACDIOUserImmedDigSupervisor, "nQVTARNR100::tKORACDIOUserImmedDigSupervisor",
                  QV_MODULE_BASES(), QV_PLATFORM_BASES(nQVWIRO100::iImmedDigPrimSup));

tKORACDIOUserImmedDigSupervisor::~tKORACDIOUserImmedDigSupervisor() { _destroyPrimitive(); }

// The primitive goes first because it holds plain pointers to both maps. This also serves as
// cleanup after a partly failed getPrimitive, so any of the three pointers may be null here.
void tKORACDIOUserImmedDigSupervisor::_destroyPrimitive() {
  if (mPrimitive != nullptr) delete mPrimitive;
  mPrimitive = nullptr;
  deleteMap(mDOMap);
  deleteMap(mDIMap);
}

void tKORACDIOUserImmedDigSupervisor::initialize(nQVOBLA100::iPrimitiveSettings* settings,
                                                 nQVOBLA100::iRunContext* runContext, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventInitialize, status);
  // A new life cycle starts with flag 0 alone set, whatever an earlier one left behind.
  mTracker.setFlag0(true, status);
  mTracker.setFlag1(false, status);
  mTracker.setFlag2(false, status);
  mTracker.setFlag3(false, status);
  mTracker.setFlag4(false, status);
  mTracker.setFlag5(false, status);
  mRunContext = runContext;
  setSettings(settings, status);
}

void tKORACDIOUserImmedDigSupervisor::setSettings(nQVOBLA100::iPrimitiveSettings* settings,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  auto* given = castSettings<tKORACDIOImmedDigSettings>(settings, status, kImmedDigSupervisorPath, kLineSettingsClass);
  // The settings are copied, so later steps read mSettings and not the caller's object. A null
  // cast result leaves the earlier settings in place.
  if (given != nullptr) mSettings = *given;
}

void tKORACDIOUserImmedDigSupervisor::bindResource(nQVOBLA100::iResourceProvider* provider,
                                                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, nQVPUNT100::kEventBindResource, status);
  // The input resource is required even for output, because getPrimitive and event 1 both read the
  // present line states. A missing ID or a null provider counts as a missing resource.
  nQVHUXO100::tObject* di = mSettings.streamCircuitMappedIOPrimitiveID != kNoIndex && provider != nullptr
                                ? provider->getResource(mSettings.streamCircuitMappedIOPrimitiveID, status)
                                : nullptr;
  if (di == nullptr) {
    setStatus(status, kStatusInternalError, kImmedDigSupervisorPath, kLineBindNoInputResource);
    return;
  }
  mDIResource = castMappedIO(di, status, kImmedDigSupervisorPath, kLineBindInputClass);
  // Having no output ID is no error at this point; getPrimitive reports it later if the direction
  // mode drives lines.
  if (mDIResource == nullptr || mSettings.digitalOutputMappedIOPrimitiveID == kNoIndex) return;
  nQVHUXO100::tObject* out = provider->getResource(mSettings.digitalOutputMappedIOPrimitiveID, status);
  if (out == nullptr) {
    setStatus(status, kStatusInternalError, kImmedDigSupervisorPath, kLineBindNoOutputResource);
  } else {
    mDOResource = castMappedIO(out, status, kImmedDigSupervisorPath, kLineBindOutputClass);
  }
  // Binding is all or nothing: when a named output resource cannot be used, the input is dropped
  // too, and getPrimitive then refuses.
  if (mDOResource == nullptr) mDIResource = nullptr;
}

void tKORACDIOUserImmedDigSupervisor::prepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventPrepare, status, [] {});
}

void tKORACDIOUserImmedDigSupervisor::reserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventReserve, status, [] {});
}

void tKORACDIOUserImmedDigSupervisor::unreserve(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnreserve, status, [&] { _destroyPrimitive(); });
}

void tKORACDIOUserImmedDigSupervisor::unprepare(nQVTRAX100::tStatus2& status) {
  _step(nQVPUNT100::kEventUnprepare, status, [] {});
}

void tKORACDIOUserImmedDigSupervisor::unbindResource(nQVTRAX100::tStatus2& status) {
  // Only the pointers are cleared, as the resources are not owned here. The maps built on their
  // buses go in unreserve, which therefore belongs before this step.
  _step(nQVPUNT100::kEventUnbindResource, status, [&] {
    mDIResource = nullptr;
    mDOResource = nullptr;
  });
}

void tKORACDIOUserImmedDigSupervisor::handleEvent(uint32_t event, nQVOBLA100::tFixedSizeControlParameterBlock* /*in*/,
                                                  nQVOBLA100::tFixedSizeControlParameterBlock* /*out*/,
                                                  nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tTrackerScope scope(mTracker, event, status);
  switch (event) {
    case 1:
      // Mode 7 also gets an output map, but its output register is not preset at start.
      if (mSettings.primitiveDisabled != 0 || mSettings.directionMode != 1) break;
      // Event 1 does not create the primitive itself; getPrimitive must have been called since the
      // last unreserve.
      if (mPrimitive == nullptr) {
        setStatus(status, kStatusInternalError, kImmedDigSupervisorPath, kLineStartWithoutPrimitive);
        break;
      }
      {
        // The output register starts at the lines' present states.
        uint32_t lines = 0;
        // With the full mask the write replaces the whole shadow, including the value getPrimitive
        // stored, so lines that changed in between are taken over at their newer state.
        mPrimitive->read(0xFFFFFFFF, &lines, status);
        mPrimitive->write(0xFFFFFFFF, lines, status);
      }
      break;
    // These two events are accepted without any work, whereas an unlisted event ends in an error
    // status.
    case 256:
    case 257:
      break;
    default:
      setStatus(status, kStatusNotSupported, kImmedDigSupervisorPath, kLineEventUnsupported);
      break;
  }
}

// There is nothing to interrupt, since the primitive's read and write contain no wait loop.
void tKORACDIOUserImmedDigSupervisor::abort(nQVTRAX100::tStatus2& /*status*/) {}

void tKORACDIOUserImmedDigSupervisor::finalize(nQVTRAX100::tStatus2& /*status*/) {}

nQVWIPA100::iImmedDigPrim* tKORACDIOUserImmedDigSupervisor::getPrimitive(nQVTRAX100::tStatus2& status) {
  // A disabled primitive yields null without setting an error, so a caller must not take null
  // alone as a failure.
  if (status.isFatal() || mSettings.primitiveDisabled != 0) return nullptr;
  // Repeated calls return the same object and neither rebuild the maps nor reload the shadow,
  // which would discard bits written so far.
  if (mPrimitive != nullptr) return mPrimitive;
  if (mDIResource == nullptr || (_drivesLines() && mDOResource == nullptr)) {
    setStatus(status, kStatusNullObject, kImmedDigSupervisorPath, kLinePrimitiveUnbound);
    return nullptr;
  }
  mDIMap = allocateObject<nQVKORA100::tDI>(status, kImmedDigSupervisorPath, kLinePrimitiveInputMap,
                                           mDIResource->getRegisterBus(status), &status);
  // When no line is driven, mDOMap stays null and is passed on as such; the primitive's write
  // checks for it.
  if (_drivesLines() && !status.isFatal()) {
    mDOMap = allocateObject<nQVKORA100::tDO>(status, kImmedDigSupervisorPath, kLinePrimitiveOutputMap,
                                             mDOResource->getRegisterBus(status), &status);
  }
  if (!status.isFatal()) {
    mPrimitive = allocateObject<nQVTARNP100::tKORAUserImmedDigPrimitive>(status, kImmedDigSupervisorPath,
                                                                         kLinePrimitiveAllocation, mDIMap, mDOMap);
  }
  if (mPrimitive != nullptr) {
    // A masked write keeps the other lines at the states read now.
    uint32_t lines = 0;
    mPrimitive->read(0xFFFFFFFF, &lines, status);
    mPrimitive->setOutputShadow(lines);
  }
  // This also covers a failed read of the initial line states. Removing everything lets a later
  // call start from the beginning instead of returning a half-prepared primitive.
  if (status.isFatal()) {
    _destroyPrimitive();
    return nullptr;
  }
  return mPrimitive;
}

}  // namespace nQVTARNR100
