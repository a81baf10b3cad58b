// What a measurement expert provides to the framework's data path: the
// input expression chain of a channel, the terminals through which a task's
// samples stream (each with its environment, raw data width, runtime
// primitive and stream flavor), the stream flavors themselves, and the
// default buffer size of a continuous acquisition.
//
// Default continuous buffer size (frozen here), in samples per channel, of
// a rate in samples per second:
//   rate not a finite number above 0   10000
//   rate <= 100                          1000
//   rate <= 10000                       10000
//   rate <= 1000000                    100000
//   above                             1000000
#pragma once

#include "platform/huxou/tObject.h"
#include "platform/joltu/tEnvironmentID.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/iItemAdder.h"
#include "platform/vtxfu/quib/scaleExpressions.h"

namespace nQVQUIB200 {

QV_PLATFORM_API uint64_t getDefaultContinuousBufferSize(double rate, nQVTRAX100::tStatus2& status);

// A piecewise polynomial input scaling; without pieces it passes its
// input through unchanged.
class QV_PLATFORM_API tInputPieceWisePolynomialScaleExpression final : public iInputExpression {
 public:
  void setInputPtr(const iInputExpression* input) noexcept { mInput = input; }
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;

 private:
  const iInputExpression* mInput = nullptr;
};

// The format of a stream's samples as the framework moves them.
class QV_PLATFORM_API iStreamFlavor : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iStreamFlavor();
  virtual bool isInput() const noexcept = 0;
};

class QV_PLATFORM_API tStreamFlavorFactory {
 public:
  // A new flavor, or null with -50352.
  static iStreamFlavor* createInputStreamFlavor(nQVTRAX100::tStatus2& status);
  static iStreamFlavor* createOutputStreamFlavor(nQVTRAX100::tStatus2& status);
  // Null is allowed; the status is not looked at.
  static void destroyStreamFlavor(iStreamFlavor* flavor, nQVTRAX100::tStatus2& status);
  // Flavors created and not yet destroyed (tests).
  static int64_t liveFlavors() noexcept;
};

// A stream terminal of a task.
class QV_PLATFORM_API tTerminal {
 public:
  // A copy of the environment; -50352 when its host name cannot be copied
  // (the terminal keeps its old environment).
  void setEnvironment(const nQVOBLA100::tEnvironmentID& environment, nQVTRAX100::tStatus2& status);
  void setRawDataWidth(uint32_t width) noexcept { mRawDataWidth = width; }
  void setPrimitiveID(uint32_t id) noexcept { mPrimitiveID = id; }
  // The terminal does not own the flavor.
  void setStreamFlavor(const iStreamFlavor* flavor) noexcept { mFlavor = flavor; }
  void setMasking(uint32_t masking) noexcept { mMasking = masking; }
  // 0 hands the stream's samples over unmasked.
  void setMaskingEnabled(uint32_t enabled) noexcept { mMasking = enabled; }

  const nQVOBLA100::tEnvironmentID& getEnvironment() const noexcept { return mEnvironment; }
  uint32_t getRawDataWidth() const noexcept { return mRawDataWidth; }
  uint32_t getPrimitiveID() const noexcept { return mPrimitiveID; }
  const iStreamFlavor* getStreamFlavor() const noexcept { return mFlavor; }
  uint32_t getMasking() const noexcept { return mMasking; }

 private:
  nQVOBLA100::tEnvironmentID mEnvironment;
  uint32_t mRawDataWidth = 0;
  uint32_t mPrimitiveID = 0xFFFFFFFF;
  const iStreamFlavor* mFlavor = nullptr;
  uint32_t mMasking = 0;
};

using tTerminalAdder = nQVQATA200::iItemAdder<tTerminal>;

class QV_PLATFORM_API iTerminalProviderExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iTerminalProviderExpert* object, const void* token);

  // Adds the expert's stream terminals; terminalsChanged receives 1 when
  // they differ from the last call.
  virtual void provideTerminals(tTerminalAdder& adder, uint32_t& terminalsChanged, nQVTRAX100::tStatus2& status) = 0;
};

// A terminal provider of one stream terminal carrying a runtime primitive
// identifier; it tells whether the identifier changed since the last call.
// The data-transfer stand-ins hand it out.
class QV_PLATFORM_API tStreamTerminalProvider final : public virtual iTerminalProviderExpert {
 public:
  uint32_t primitiveID = 0xFFFFFFFF;
  void provideTerminals(tTerminalAdder& adder, uint32_t& terminalsChanged, nQVTRAX100::tStatus2& status) override;
  const void* ___CPPKRLDynamicCast(const void* token) const override;
  void* ___CPPKRLDynamicCast(const void* token) override;

 private:
  uint32_t mLastProvided = 0xFFFFFFFF;
};

class QV_PLATFORM_API iInputProviderExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  // The interface's class (registered as an abstract class), for queries.
  static nQVHUXO100::tClassImplementation ___myClassImplementation;
  static nQVHUXO100::tClass staticClass() noexcept { return {&___myClassImplementation, 0}; }
  static void* ___CPPKRLCast(iInputProviderExpert* object, const void* token);

  // The head of the channel's input expression chain and its flag.
  virtual void getInputExpression(const iInputExpression*& expression, uint32_t& flag,
                                  nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API iOutputProviderExpert : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iOutputProviderExpert* object, const void* token);

  // The head of the channel's output expression chain; flag receives 1
  // when the chain is to be taken up again.
  virtual const iOutputExpression* getOutputExpression(uint32_t& flag) = 0;
};

}  // namespace nQVQUIB200
