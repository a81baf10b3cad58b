// Scaling expressions: small trees that carry a channel's values between
// raw samples and scaled units.  An input expression turns a raw sample into
// a scaled value; an output expression turns a scaled value into what is
// written.  Each stage takes its input from the stage it points to (none: the
// value handed in), so an expert builds a chain once and a test can push a
// value through it.
//
// Evaluation (frozen here):
//   data specification   x
//   linear               slope * input + offset
//   polynomial           c0 + c1 * input + c2 * input^2 + ... (no coefficient: 0)
//   subtract             minuend - subtrahend (a missing side counts as 0)
//   limit verifying      x within its scaled limits, coerced into its coerced
//                        scaled limits; outside the scaled limits (or NaN)
//                        -50150 and the value handed in
// Evaluation does nothing and returns the value handed in when the status
// holds an error.  Expressions do not own the stages they point to.
//
// An output stage may also name the stage that receives its result
// (setOutputPtr): the application's value then enters at the head of the
// chain, each stage hands its result on, and the last stage's result is
// what the head answers.
#pragma once

#include "platform/joltu/scalers.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVQUIB200 {

class QV_PLATFORM_API iInputExpression : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iInputExpression();
  virtual double evaluate(double raw, nQVTRAX100::tStatus2& status) const = 0;
  // A scaler the caller owns (tScalerFactory::destroyScaler) that evaluates
  // this expression; null with -50352 when it cannot be made, null when the
  // status holds an error.
  virtual nQVPLOV100::iScaler* createScaler(nQVTRAX100::tStatus2& status) const;
};

class QV_PLATFORM_API iOutputExpression : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iOutputExpression();
  virtual double evaluate(double value, nQVTRAX100::tStatus2& status) const = 0;
};

// The raw-sample source at the end of an input chain.
// It describes where a channel's sample sits in the device's raw data: the
// raw-data parameter the device expert supplies, the sample's byte offset
// and its data type (3/4 16-bit unsigned/signed, 5/6 32-bit).
class QV_PLATFORM_API tInputDataSpecification final : public iInputExpression {
 public:
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;

  void setRawDataParameter(uint32_t parameter) noexcept { mRawDataParameter = parameter; }
  void setByteOffset(uint32_t offset) noexcept { mByteOffset = offset; }
  void setDataType(uint32_t type) noexcept { mDataType = type; }
  uint32_t getRawDataParameter() const noexcept { return mRawDataParameter; }
  uint32_t getByteOffset() const noexcept { return mByteOffset; }
  uint32_t getDataType() const noexcept { return mDataType; }
  // The sample layout a synchronous-scanning accessory is told: the data
  // type in the low byte, the byte offset above it.
  uint32_t getSampleLayout() const noexcept { return (mByteOffset << 8) | (mDataType & 0xFF); }

 private:
  uint32_t mRawDataParameter = 0xFFFFFFFF;
  uint32_t mByteOffset = 0xFFFFFFFF;
  uint32_t mDataType = 0;
};

class QV_PLATFORM_API tInputLinearScaleExpression final : public iInputExpression {
 public:
  void setScalingValues(double slope, double offset) noexcept {
    mSlope = slope;
    mOffset = offset;
  }
  void setInputPtr(const iInputExpression* input) noexcept { mInput = input; }
  const iInputExpression* getInputPtr() const noexcept { return mInput; }
  double getSlope() const noexcept { return mSlope; }
  double getOffset() const noexcept { return mOffset; }
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;

 private:
  double mSlope = 1.0;
  double mOffset = 0.0;
  const iInputExpression* mInput = nullptr;
};

class QV_PLATFORM_API tInputPolynomialScaleExpression final : public iInputExpression {
 public:
  // Keeps a copy; a failed copy leaves the coefficients as they were and
  // records -50352.
  void setScalingValues(const nQVSTL100::tVector<double>& coefficients, nQVTRAX100::tStatus2& status);
  void setInputPtr(const iInputExpression* input) noexcept { mInput = input; }
  const iInputExpression* getInputPtr() const noexcept { return mInput; }
  const nQVSTL100::tVector<double>& getScalingValues() const noexcept { return mCoefficients; }
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;

 private:
  nQVSTL100::tVector<double> mCoefficients;
  const iInputExpression* mInput = nullptr;
};

class QV_PLATFORM_API tInputSubtractExpression final : public iInputExpression {
 public:
  void setMinuendPtr(const iInputExpression* minuend) noexcept { mMinuend = minuend; }
  void setSubtrahendPtr(const iInputExpression* subtrahend) noexcept { mSubtrahend = subtrahend; }
  const iInputExpression* getMinuendPtr() const noexcept { return mMinuend; }
  const iInputExpression* getSubtrahendPtr() const noexcept { return mSubtrahend; }
  double evaluate(double raw, nQVTRAX100::tStatus2& status) const override;

 private:
  const iInputExpression* mMinuend = nullptr;
  const iInputExpression* mSubtrahend = nullptr;
};

// The base of the output stages: the stage that receives a stage's result.
class QV_PLATFORM_API tOutputStage : public iOutputExpression {
 public:
  void setOutputPtr(const iOutputExpression* output) noexcept { mOutput = output; }
  const iOutputExpression* getOutputPtr() const noexcept { return mOutput; }

 protected:
  // Hands y to the output stage, when there is one.
  double _handOn(double y, nQVTRAX100::tStatus2& status) const;

 private:
  const iOutputExpression* mOutput = nullptr;
};

// The data written at the end of an output chain, and the format the
// framework writes it in: the frame word, the position of the channel's
// sample in the frame and the data coding, set in that order.
class QV_PLATFORM_API tOutputDataSpecification final : public tOutputStage {
 public:
  void setFrameWord(uint32_t frameWord) noexcept { mFrameWord = frameWord; }
  void setPosition(uint32_t position) noexcept { mPosition = position; }
  void setCoding(uint32_t coding) noexcept { mCoding = coding; }
  uint32_t getFrameWord() const noexcept { return mFrameWord; }
  uint32_t getPosition() const noexcept { return mPosition; }
  uint32_t getCoding() const noexcept { return mCoding; }
  double evaluate(double value, nQVTRAX100::tStatus2& status) const override;

 private:
  uint32_t mFrameWord = 0;
  uint32_t mPosition = 0;
  uint32_t mCoding = 0;
};

class QV_PLATFORM_API tOutputLinearScaleExpression final : public tOutputStage {
 public:
  void setScalingValues(double slope, double offset) noexcept {
    mSlope = slope;
    mOffset = offset;
  }
  void setInputPtr(const iOutputExpression* input) noexcept { mInput = input; }
  const iOutputExpression* getInputPtr() const noexcept { return mInput; }
  double getSlope() const noexcept { return mSlope; }
  double getOffset() const noexcept { return mOffset; }
  double evaluate(double value, nQVTRAX100::tStatus2& status) const override;

 private:
  double mSlope = 1.0;
  double mOffset = 0.0;
  const iOutputExpression* mInput = nullptr;
};

class QV_PLATFORM_API tOutputPolynomialScaleExpression final : public tOutputStage {
 public:
  void setScalingValues(const nQVSTL100::tVector<double>& coefficients, nQVTRAX100::tStatus2& status);
  void setInputPtr(const iOutputExpression* input) noexcept { mInput = input; }
  const iOutputExpression* getInputPtr() const noexcept { return mInput; }
  const nQVSTL100::tVector<double>& getScalingValues() const noexcept { return mCoefficients; }
  double evaluate(double value, nQVTRAX100::tStatus2& status) const override;

 private:
  nQVSTL100::tVector<double> mCoefficients;
  const iOutputExpression* mInput = nullptr;
};

// The head of an output chain: refuses values outside the scaled limits
// and coerces the others into the coerced scaled limits (the range the DAC
// can produce), then hands the value on.
class QV_PLATFORM_API tOutputLimitVerifyingExpression final : public tOutputStage {
 public:
  void setScaledLimits(double minimum, double maximum) noexcept {
    mMinimum = minimum;
    mMaximum = maximum;
  }
  void setCoercedScaledLimits(double lower, double upper) noexcept {
    mLower = lower;
    mUpper = upper;
  }
  double getScaledMinimum() const noexcept { return mMinimum; }
  double getScaledMaximum() const noexcept { return mMaximum; }
  double getCoercedLower() const noexcept { return mLower; }
  double getCoercedUpper() const noexcept { return mUpper; }
  double evaluate(double value, nQVTRAX100::tStatus2& status) const override;

 private:
  double mMinimum = 0.0;
  double mMaximum = 0.0;
  double mLower = 0.0;
  double mUpper = 0.0;
};

}  // namespace nQVQUIB200
