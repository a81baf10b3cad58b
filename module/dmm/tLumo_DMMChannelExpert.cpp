#include "module/dmm/tLumo_DMMChannelExpert.h"

#include "module/dmm/dmmSourcePaths.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::kStatusNullObject;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;

constexpr const char* kPath = nQVTARNR100::kLumoDMMChannelExpertPath;

// Report lines.
constexpr uint32_t kLineNoRange = 77;
constexpr uint32_t kLineNoRetriever = 100;
constexpr uint32_t kLineCoefficients = 118;

}  // namespace

QV_REGISTER_CLASS(tLumo_DMMChannelExpert, "nQVTARNX100::tLumo_DMMChannelExpert", QV_MODULE_BASES(tDMMChannelExpert),
                  QV_PLATFORM_BASES());

tLumo_DMMChannelExpert::tLumo_DMMChannelExpert(nQVQATA200::iTaskFacade* taskFacade, nQVQATA200::iChannelExpert* parent,
                                               const nQVSTL100::tWString& channelName,
                                               const nQVQATA200::tPhysicalChannelConfiguration& configuration,
                                               const nQVTARNRLP100::tProductDescriptorRecord* product,
                                               iAICalibrationDataRetriever* retriever, uint32_t dataFormatSelector,
                                               tStatus2& status)
    : tDMMChannelExpert(taskFacade, parent, channelName, configuration, product, dataFormatSelector, status),
      mRetriever(retriever) {}

void tLumo_DMMChannelExpert::configureInputExpression(const uint32_t& primitiveID, uint32_t& byteOffset,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  mExpressionChanged = 1;
  if (mSelectedRange == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoRange);
    return;
  }
  mDataSpecification.setRawDataParameter(primitiveID);
  mDataSpecification.setByteOffset(byteOffset);
  mDataSpecification.setDataType(mDataFormatSelector != 0 ? kFormatSelected : kFormatDefault);
  if (mRetriever == nullptr) {
    setStatus(status, kStatusNullObject, kPath, kLineNoRetriever);
    return;
  }
  const uint32_t readerCalibrates = mApplyCalibration.getValue(status);
  if (status.isFatal()) return;

  nQVSTL100::tVector<double> coefficients;
  if (readerCalibrates == 0) {
    nQVSTL100::tWString dmm(u"dmm");
    if (dmm.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kPath, kLineCoefficients);
      return;
    }
    mRetriever->getScalingCoefficients(coefficients, mSelectedRange, 1, std::move(dmm), status);
    if (status.isFatal()) return;
  } else if (!coefficients.push_back(0.0) || !coefficients.push_back(1.0)) {
    // The reading supervisor applies the calibration; the chain must not
    // apply it a second time.
    setStatus(status, kStatusMemoryFull, kPath, kLineCoefficients);
    return;
  }
  mCalibrationCoefficients.updateValue(coefficients, status);
  mCalibrationCoefficients._checkAllocation(status);
  mCalibrationCoefficients._invokeRetrievalStrategy(status);
  if (status.isFatal()) return;

  mPolynomial.setScalingValues(coefficients, status);
  if (status.isFatal()) return;
  mPolynomial.setInputPtr(&mDataSpecification);
  mCurrentExpression = &mPolynomial;
  if (mScaleFactor != 1.0) {
    mLinear.setInputPtr(&mPolynomial);
    mLinear.setScalingValues(mScaleFactor, 0.0);
    mCurrentExpression = &mLinear;
  }
  byteOffset += mSampleSize;
}

}  // namespace nQVTARNX100
