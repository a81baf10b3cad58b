// Product records for the AI channel tests: a real record of the product
// table with its AI capabilities and physical channels replaced by fixture
// data, so that every capability-driven rule can be reached: channels "ai0"
// to "ai31" (sense input 262 + connector), the internal channels
// "_aignd_vs_aignd", "_calref_vs_aignd", "_cjtemp" and "_ghost", a terminal
// name table of two connectors, an input-source list, and a multiplexed or
// a simultaneous front end.  Also physical-channel configurations with and
// without an endpoint.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/vtxfu/qata/expertInterfaces.h"

namespace nQVTEST000 {

inline constexpr uint32_t kNoInput = 4294967295u;

struct tAIFixtureProduct {
  nQVTARNRLP100::tProductDescriptorRecord product{};
  nQVTARNRLP100::tAICaps ai{};
  nQVTARNRLP100::tFrontEndCaps frontEnd{};
  nQVTARNRLP100::tFrontEndADCRecord adc{};
  nQVTARNRLP100::tPhysicalChannelDescriptor channels{};
  std::vector<std::u16string> names;
  std::vector<nQVTARNRLP100::tAIChannelRecord> records;
  std::vector<const nQVTARNRLP100::tAIChannelRecord*> recordPointers;
  std::vector<nQVTARNRLP100::tTerminalNameEntry> terminalNames;
  std::vector<nQVTARNRLP100::tAIInputSource> inputSources;

  tAIFixtureProduct(const tAIFixtureProduct&) = delete;
  tAIFixtureProduct& operator=(const tAIFixtureProduct&) = delete;
  tAIFixtureProduct() = default;
};

// The first row of the product table with a multiplexed (or simultaneous)
// front end on a board (bus other than USB), as the base of a fixture.
inline const nQVTARNRLP100::tProductDescriptorRecord* findBoardRow(bool multiplexed) {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    if (row == nullptr || row->aiCaps == nullptr || row->aiCaps->converter.frontEnd == nullptr) continue;
    if (row->busDescriptor != nullptr && row->busDescriptor->busType == 4) continue;
    if ((row->aiCaps->converter.frontEnd->multiplexed != 0) == multiplexed) return row;
  }
  return nullptr;
}

// Builds the fixture on the given row; the row's own AI channel lists are
// replaced by the fixture channels.
inline std::unique_ptr<tAIFixtureProduct> makeAIFixture(const nQVTARNRLP100::tProductDescriptorRecord& row,
                                                        bool withInputSources = true) {
  auto f = std::make_unique<tAIFixtureProduct>();
  f->product = row;
  f->ai = *row.aiCaps;
  f->frontEnd = *row.aiCaps->converter.frontEnd;
  f->adc = *row.aiCaps->converter.frontEndADC;
  if (row.physicalChannelDescriptor != nullptr) f->channels = *row.physicalChannelDescriptor;

  struct tChannel {
    std::u16string name;
    uint32_t positive;
    uint32_t negative;
    uint32_t sense;
    uint32_t grouping;
  };
  std::vector<tChannel> channels;
  for (uint32_t i = 0; i < 32; ++i) {
    std::u16string name = u"ai";
    if (i >= 10) name.push_back(static_cast<char16_t>(u'0' + i / 10));
    name.push_back(static_cast<char16_t>(u'0' + i % 10));
    channels.push_back({name, i, kNoInput, 262u + i / 16, 0});
  }
  channels.push_back({u"_aignd_vs_aignd", 257, 257, kNoInput, 1});
  channels.push_back({u"_calref_vs_aignd", 261, 257, kNoInput, 1});
  channels.push_back({u"_cjtemp", 266, 257, kNoInput, 2});
  channels.push_back({u"_ghost", 271, 271, kNoInput, 1});
  f->names.reserve(channels.size());
  for (const tChannel& c : channels) f->names.push_back(c.name);

  // The channel records copy the index lists and class of a record of the
  // product data: the row's own first AI channel, else the student
  // device's "ai0", the one product whose records the data gives.
  const nQVTARNRLP100::tAIChannelRecord* model =
      row.physicalChannelDescriptor != nullptr && row.physicalChannelDescriptor->aiChannels != nullptr
          ? row.physicalChannelDescriptor->aiChannels[0]
          : nullptr;
  for (const auto* other : nQVTARNRLP100::kProductTable) {
    if (model != nullptr) break;
    const auto* d = other->physicalChannelDescriptor;
    if (d != nullptr && d->aiChannels != nullptr && d->aiChannels[0] != nullptr) model = d->aiChannels[0];
  }
  f->records.reserve(channels.size());
  for (size_t i = 0; i < channels.size(); ++i) {
    nQVTARNRLP100::tAIChannelRecord r{};
    if (model != nullptr) r = *model;
    r.kind = nQVTARNRLP100::kChannelKindAI;
    r.name = f->names[i].c_str();
    r.groupingCode = channels[i].grouping;
    r.channelNumber = channels[i].positive;
    r.negativeInput = channels[i].negative;
    r.senseInput = channels[i].sense;
    if (r.channelClass == 0) r.channelClass = 1;
    f->records.push_back(r);
  }
  for (const auto& r : f->records) f->recordPointers.push_back(&r);
  f->recordPointers.push_back(nullptr);
  f->channels.aiChannels = f->recordPointers.data();
  f->channels.internalCalibrationChannels = nullptr;
  f->channels.internalSensorChannels = nullptr;

  // Two connectors of sixteen inputs each: the positive inputs 0-7 and their
  // pairs 8-15 on pins 68..61 and 34..27 of "Connector 0", and so on.
  static const char16_t* const kConnectors[] = {u"Connector 0", u"Connector 1"};
  for (int32_t key = 0; key < 32; ++key) {
    const uint32_t pin = (key % 16) < 8 ? 68u - static_cast<uint32_t>(key % 8) : 34u - static_cast<uint32_t>(key % 8);
    f->terminalNames.push_back({key, kConnectors[key / 16], nQVTARNRLP100::known(pin)});
  }
  f->terminalNames.push_back({262, kConnectors[0], nQVTARNRLP100::known(62u)});
  f->terminalNames.push_back({263, kConnectors[1], nQVTARNRLP100::known(62u)});
  f->channels.terminalNameTable = nQVTARNRLP100::known(nQVTARNRLP100::tRecordRange<nQVTARNRLP100::tTerminalNameEntry>{
      f->terminalNames.data(), f->terminalNames.data() + f->terminalNames.size()});
  f->channels.shortDeviceName = nQVTARNRLP100::known<const char*>("fixture");

  if (withInputSources) {
    f->inputSources = {{u"_external_channel", kNoInput, kNoInput},
                       {u"_aignd_vs_aignd", 257, 257},
                       {u"_calref_vs_aignd", 261, 257},
                       {u"_ao0_vs_aognd", 300, 256},
                       {nullptr, 0, 0}};
    f->frontEnd.inputSources = nQVTARNRLP100::known<const nQVTARNRLP100::tAIInputSource*>(f->inputSources.data());
  }
  f->ai.converter.frontEnd = &f->frontEnd;
  f->ai.converter.frontEndADC = &f->adc;
  f->product.aiCaps = &f->ai;
  f->product.physicalChannelDescriptor = &f->channels;
  return f;
}

// A configuration naming physical channels, with or without an endpoint.
inline nQVQATA200::tPhysicalChannelConfiguration makeConfiguration(std::vector<std::u16string> names,
                                                                   const char16_t* endpointDevice = u"Dev1") {
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  nQVTRAX100::tStatus2 status;
  nQVSTL100::tVector<nQVSTL100::tWString> list;
  for (const auto& n : names) list.push_back(nQVSTL100::tWString(n.c_str()));
  configuration.setPhysicalChannelNames(list, status);
  configuration.setEndpoint(endpointDevice != nullptr);
  if (endpointDevice != nullptr) configuration.setEndpointDeviceIdentifier(endpointDevice, status);
  return configuration;
}

}  // namespace nQVTEST000
