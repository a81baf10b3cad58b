/*
 * Evaluates scaling chains by recursion. A stage with an input pointer asks that stage for its
 * value first, applies its own arithmetic, and on the output side passes the result to the next
 * stage, whose answer travels back to the caller. The status runs through the whole chain, so an
 * error in one stage stops the arithmetic of the stages waiting on it.
 */
#include "platform/vtxfu/quib/scaleExpressions.h"

#include "platform/kevau/memory.h"

namespace nQVQUIB200 {

using nQVTRAX100::tStatus2;

namespace {

constexpr char kComponent[] = "qvvtxfu";
constexpr char kPath[] = "qvquib/scaleExpressions";
constexpr int32_t kStatusOutsideLimits = -50150;

// Horner's scheme from the highest coefficient down: {1, 2, 3} at x = 2 gives 3, then 3 * 2 + 2 =
// 8, then 8 * 2 + 1 = 17. Reading c[i - 1] keeps the unsigned index from wrapping below 0.
double polynomial(const nQVSTL100::tVector<double>& c, double x) {
  double sum = 0.0;
  for (size_t i = c.size(); i > 0; --i) sum = sum * x + c[i - 1];
  return sum;
}

void copyCoefficients(nQVSTL100::tVector<double>& into, const nQVSTL100::tVector<double>& from, tStatus2& status) {
  if (status.isFatal()) return;
  nQVSTL100::tVector<double> copy;
  if (!copy.assign(from.data(), from.size())) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kPath, 0);
    return;
  }
  // Swapping only after a complete copy means the target never holds a partial set; the old
  // coefficients are released with the local vector.
  into.swap(copy);
}

}  // namespace

iInputExpression::~iInputExpression() = default;

namespace {

// A scaler that evaluates an expression it does not own.
class tExpressionScaler final : public nQVPLOV100::iScaler {
 public:
  // Keeps a reference, so the expression and the stages it points to must outlive the scaler.
  explicit tExpressionScaler(const iInputExpression& expression) noexcept : mExpression(expression) {}
  double scale(double raw, tStatus2& status) const override {
    return status.isFatal() ? raw : mExpression.evaluate(raw, status);
  }

 private:
  const iInputExpression& mExpression;
};

}  // namespace

nQVPLOV100::iScaler* iInputExpression::createScaler(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  auto* scaler = nQVKEVA100::newObject<tExpressionScaler>(&code, *this);
  if (scaler == nullptr) nQVTRAX100::recordPlatformStatus(status, -50352, "qvvtxfu", "scaleExpressions", 0);
  return scaler;
}
iOutputExpression::~iOutputExpression() = default;

double tInputDataSpecification::evaluate(double raw, tStatus2& /*status*/) const { return raw; }

double tInputLinearScaleExpression::evaluate(double raw, tStatus2& status) const {
  if (status.isFatal()) return raw;
  const double x = mInput != nullptr ? mInput->evaluate(raw, status) : raw;
  // The input stage may have failed just now, and what it returned is then no valid x to scale.
  if (status.isFatal()) return raw;
  return mSlope * x + mOffset;
}

void tInputPolynomialScaleExpression::setScalingValues(const nQVSTL100::tVector<double>& coefficients,
                                                       tStatus2& status) {
  copyCoefficients(mCoefficients, coefficients, status);
}

double tInputPolynomialScaleExpression::evaluate(double raw, tStatus2& status) const {
  if (status.isFatal()) return raw;
  const double x = mInput != nullptr ? mInput->evaluate(raw, status) : raw;
  if (status.isFatal()) return raw;
  return polynomial(mCoefficients, x);
}

double tInputSubtractExpression::evaluate(double raw, tStatus2& status) const {
  if (status.isFatal()) return raw;
  // Both sides receive the same raw sample, not each other's result.
  const double m = mMinuend != nullptr ? mMinuend->evaluate(raw, status) : 0.0;
  const double s = mSubtrahend != nullptr ? mSubtrahend->evaluate(raw, status) : 0.0;
  if (status.isFatal()) return raw;
  return m - s;
}

double tOutputStage::_handOn(double y, tStatus2& status) const {
  return mOutput != nullptr ? mOutput->evaluate(y, status) : y;
}

double tOutputDataSpecification::evaluate(double value, tStatus2& status) const {
  if (status.isFatal()) return value;
  return _handOn(value, status);
}

double tOutputLinearScaleExpression::evaluate(double value, tStatus2& status) const {
  if (status.isFatal()) return value;
  // Input is pulled before the result is pushed on. Link two neighbours in one direction only: if
  // each pointed to the other, their evaluations would call each other without end.
  const double x = mInput != nullptr ? mInput->evaluate(value, status) : value;
  if (status.isFatal()) return value;
  return _handOn(mSlope * x + mOffset, status);
}

void tOutputPolynomialScaleExpression::setScalingValues(const nQVSTL100::tVector<double>& coefficients,
                                                        tStatus2& status) {
  copyCoefficients(mCoefficients, coefficients, status);
}

double tOutputPolynomialScaleExpression::evaluate(double value, tStatus2& status) const {
  if (status.isFatal()) return value;
  const double x = mInput != nullptr ? mInput->evaluate(value, status) : value;
  if (status.isFatal()) return value;
  return _handOn(polynomial(mCoefficients, x), status);
}

double tOutputLimitVerifyingExpression::evaluate(double value, tStatus2& status) const {
  if (status.isFatal()) return value;
  // Written as a negated range test because comparisons with NaN are false, so NaN is refused too.
  // With limits -10 to 10 coerced to -9.9 to 9.9, 10.5 is refused while 9.95 goes on as 9.9.
  if (!(value >= mMinimum && value <= mMaximum)) {
    nQVTRAX100::recordPlatformStatus(status, kStatusOutsideLimits, kComponent, kPath, 0);
    return value;
  }
  double y = value;
  if (y > mUpper) y = mUpper;
  if (y < mLower) y = mLower;
  return _handOn(y, status);
}

}  // namespace nQVQUIB200
