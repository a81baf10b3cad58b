// The AI channel expert: construction on the product data, the task-wide
// checks of a verification pass, the placeholder channel, auto-zero modes
// and scaling against the selected range.
#include <cstring>
#include <memory>

#include "module/ai/tAIChannelExpert.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "testPrelude.h"
#include "testsupport/aiChannelFixtures.h"
#include "testsupport/allocFaults.h"
#include "testsupport/interfaceAnswers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tAIChannelExpert;
using nQVTARNX100::tAIFrontEndChannelRecord;
using nQVTARNX100::tAITaskWideRecord;

constexpr char kChannelPath[] = "source/qvmfxx/ai/tAIChannelExpert";

const nQVTARNRLP100::tProductDescriptorRecord* studentDevice() {
  // Both the descriptor and its short name can be absent in a row, so they are tested before the
  // name is compared. The result points into the static product table and is null when no row
  // matches.
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    const auto* channels = row->physicalChannelDescriptor;
    if (channels != nullptr && channels->shortDeviceName.isGiven() &&
        std::strcmp(channels->shortDeviceName.value, "lumo") == 0) {
      return row;
    }
  }
  return nullptr;
}

// A row whose physical channels the product data does not list.
const nQVTARNRLP100::tProductDescriptorRecord* rowWithoutChannels() {
  for (const auto* row : nQVTARNRLP100::kProductTable) {
    // The row must have AI capabilities but lack the channel list, either because the whole
    // descriptor is missing or just its AI part. Construction then gets as far as looking up the
    // channel before it fails.
    if (row->aiCaps != nullptr && row->productID != 0x7870 &&
        (row->physicalChannelDescriptor == nullptr || row->physicalChannelDescriptor->aiChannels == nullptr)) {
      return row;
    }
  }
  return nullptr;
}

// Holds what the channels of one task share. The channels are declared last and are therefore
// destroyed first, while the facade and the device name they were given pointers to still exist.
struct tTask {
  // Construction needs the facade's channel side, so it is on by default; the last test switches
  // it off to see the refusal.
  tTask() { facade.offersChannelSide = true; }
  nQVTEST000::tFakeTaskFacade facade;
  nQVSTL100::tWString device{u"Dev1"};
  std::vector<std::unique_ptr<tAIChannelExpert>> channels;

  tAIChannelExpert* add(const nQVTARNRLP100::tProductDescriptorRecord& product, const char16_t* physical,
                        tStatus2& status) {
    return add(product, physical, nQVTEST000::makeConfiguration({physical}), status);
  }
  tAIChannelExpert* add(const nQVTARNRLP100::tProductDescriptorRecord& product, const char16_t* physical,
                        const nQVQATA200::tPhysicalChannelConfiguration& configuration, tStatus2& status) {
    // Builds the name here, which may allocate. The overload below takes a finished string, so a
    // caller can keep that work out of a run with failing allocations.
    return add(product, nQVSTL100::tWString(physical), configuration, status);
  }
  tAIChannelExpert* add(const nQVTARNRLP100::tProductDescriptorRecord& product, const nQVSTL100::tWString& name,
                        const nQVQATA200::tPhysicalChannelConfiguration& configuration, tStatus2& status,
                        nQVQATA200::iChannelExpert* parent = nullptr) {
    // Later channels are handed the first channel of the task, and the first one gets null. This
    // link is how a second channel can start from the first one's task-wide values.
    tAIChannelExpert* first = channels.empty() ? nullptr : channels.front().get();
    // Allocation and construction are separate steps, so running out of memory is recorded as
    // -50352 and the constructor is not run on a null pointer.
    void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tAIChannelExpert), 0, nullptr);
    if (memory == nullptr) {
      status = tStatus2();
      nQVTRAX100::recordPlatformStatus(status, -50352, "qvtarnru", "test", 0);
      return nullptr;
    }
    // The expert is stored and returned even if its constructor reported an error. A non-null
    // result therefore does not mean success; the status has to be checked.
    channels.emplace_back(::new (memory) tAIChannelExpert(&facade, nullptr, parent, first, name, configuration,
                                                          &product, nullptr, 0, &device, status));
    return channels.back().get();
  }
};

TEST(AIChannelExpert, ConstructsOnTheStudentDeviceAndRefusesUnlistedChannels) {
  const auto* lumo = studentDevice();
  ASSERT_NE(lumo, nullptr);
  tTask task;
  tStatus2 status;
  tAIChannelExpert* channel = task.add(*lumo, u"ai0", status);
  EXPECT_THAT(status, IsClean());
  // Every identifier of the channel's set is held by its own map.
  for (const uint32_t* id = channel->map().getHash()->begin(); id != channel->map().getHash()->end(); ++id) {
    // The identifier set and the map are separate answers of the same object, and this checks them
    // against each other: an identifier listed without an attribute behind it would fail here.
    EXPECT_NE(channel->map().getAttribute(*id, status), nullptr) << std::hex << *id;
  }

  const auto* unlisted = rowWithoutChannels();
  ASSERT_NE(unlisted, nullptr);
  tTask other;
  tStatus2 refused;
  // Only the status matters here, so the returned pointer is dropped. The refusal must carry the
  // terminal sub-expert's position and name both the device and the channel.
  other.add(*unlisted, u"ai0", refused);
  EXPECT_THAT(refused, AllOf(HasCode(-200170), nQVTEST000::At("source/qvmfxx/ai/tAITerminalSubExpert", 318)));
  EXPECT_THAT(*refused.getDescription(),
              ItemsAre(std::vector<tItem>{{1, nQVTEST000::WStr({u"Dev1"})}, {30, nQVTEST000::WStr({u"ai0"})}}));
}

TEST(AIChannelExpert, ConstructionSurvivesEveryAllocationFailure) {
  const auto* lumo = studentDevice();
  std::unique_ptr<tTask> task;
  std::unique_ptr<nQVQATA200::tPhysicalChannelConfiguration> configuration;
  std::unique_ptr<nQVSTL100::tWString> name;
  nQVTEST000::sweepAllocationFailures(
      [&] {
        // The setup runs before the faults and replaces the previous run's task, name and
        // configuration. These are built here so that the failures fall on the channel's
        // construction and not on its arguments. Replacing the task also destroys the channel left
        // by the last run, which may be only partly built.
        task = std::make_unique<tTask>();
        name = std::make_unique<nQVSTL100::tWString>(u"ai0");
        configuration =
            std::make_unique<nQVQATA200::tPhysicalChannelConfiguration>(nQVTEST000::makeConfiguration({u"ai0"}));
      },
      [&] {
        tStatus2 status;
        task->add(*lumo, *name, *configuration, status);
        // There is no result to compare between runs, so the second member is a constant and the
        // status code alone is reported.
        return nQVTEST000::tSweepOutcome<int>{status.getCode(), 0};
      });
}

// One verification pass over a task. The task-wide record and the status carry over from channel
// to channel, so the order of the verify calls matters: the first one fills the record and the
// later ones are compared with it. A new pass needs a new object.
struct tPass {
  tAITaskWideRecord wide;
  tStatus2 status;
  void verify(tAIChannelExpert& channel, uint32_t sampleTiming = 0) {
    // The front-end record is made anew for each channel, so nothing but the task-wide record
    // links two calls.
    tAIFrontEndChannelRecord record;
    channel.verifyFrontEnd(record, wide, nullptr, nullptr, nullptr, nullptr, nullptr, sampleTiming, status);
  }
};

// A parent provider answering every identifier with one attribute of its own.
class tParentProvider final : public nQVQATA200::iChannelExpert {
 public:
  void setPeer(nQVQATA200::iChannelExpert*) override {}
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              tStatus2&) override {
    return nullptr;
  }
  // The same object is returned for any identifier, so a test can tell by its address whether an
  // answer came from the parent.
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID, tStatus2&) override { return &attribute; }
  nQVHUXO100::tObject* queryInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  nQVHUXO100::tObject* queryInterfaceViaPeer(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, tStatus2&) override {}
  void initialize(const nQVSTL100::tWString&, nQVQATA200::iTaskFacade*, nQVQATA200::iChannelExpert*,
                  tStatus2&) override {}
  nQVQATA200::tAttribute<uint32_t> attribute{0x29B5};
};

// The wiring identifiers are answered by the wiring sub-expert; the two it
// holds no attribute for fall back to the parent provider, and a wiring
// that cannot be made answers none of them, the parent not asked.
TEST(AIChannelExpert, WiringIdentifiersGoThroughTheWiringBeforeTheParent) {
  tTask task;
  tParentProvider parent;
  tStatus2 status;
  tAIChannelExpert* channel =
      task.add(*studentDevice(), nQVSTL100::tWString(u"ai0"), nQVTEST000::makeConfiguration({u"ai0"}), status, &parent);
  ASSERT_THAT(status, IsClean());
  // These requests come before any successful one, so the wiring does not exist yet and making it
  // needs memory. Each failure is reported as -50352, and the later requests succeed, which shows
  // that a failed attempt is not remembered.
  for (uint32_t id : {0x29B4u, 0x29B5u, 0x21CEu}) {
    tStatus2 failed;
    {
      // The fault covers the inner block only, so the matcher on the next check works with
      // allocation restored.
      nQVTEST000::tFailAllAllocations fail;
      EXPECT_EQ(channel->getAttribute(id, failed), nullptr) << std::hex << id;
    }
    EXPECT_THAT(failed, HasCode(-50352)) << std::hex << id;
  }
  // The first two identifiers end at the parent although the wiring is asked first; the third is
  // answered by the wiring itself, so it is neither null nor the parent's object.
  EXPECT_EQ(channel->getAttribute(0x29B4, status), &parent.attribute);
  EXPECT_EQ(channel->getAttribute(0x29B5, status), &parent.attribute);
  EXPECT_NE(channel->getAttribute(0x21CE, status), &parent.attribute);
  EXPECT_NE(channel->getAttribute(0x21CE, status), nullptr);
  EXPECT_THAT(status, IsClean());

  // A usage type without a connector entry leaves the wiring unmade.
  tTask other;
  tAIChannelExpert* unknown = other.add(*studentDevice(), nQVSTL100::tWString(u"ai0"),
                                        nQVTEST000::makeConfiguration({u"ai0"}), status, &parent);
  ASSERT_THAT(status, IsClean());
  // Set before the first wiring request, because that request is what tries to make the wiring. A
  // task of its own is used, since the wiring of the channel above already exists.
  unknown->terminal().usageType()._requestedCopy() = 12345;
  for (uint32_t id : {0x29B4u, 0x21CEu}) {
    tStatus2 refused;
    // 0x29B4 would normally fall back to the parent. Getting null here shows that a failed wiring
    // ends the lookup with its own error and not with the parent's attribute.
    EXPECT_EQ(unknown->getAttribute(id, refused), nullptr) << std::hex << id;
    EXPECT_THAT(refused, HasCode(-223744)) << std::hex << id;
  }
}

// While the channel's synchronous-scanning protocol reports itself active
// it decides the inputs: the channel's own resolution leaves them open, so
// the wiring names no pin.
TEST(AIChannelExpert, AnActiveScanningProtocolDecidesTheInputs) {
  const auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  // Two runs of the same setup that differ in the protocol's state: inactive, the channel resolves
  // its input to pin 68; active, the name stays empty. Neither is an error.
  for (const auto& [active, pin] : {std::pair{false, u"68"}, std::pair{true, u""}}) {
    tTask task;
    tStatus2 status;
    tAIChannelExpert* channel = task.add(fixture->product, u"ai0", status);
    ASSERT_THAT(status, IsClean());
    // The query must come first: it has to return the protocol before the accessor on the next
    // statement can be used to change it.
    ASSERT_NE(channel->querySynchronousScanningProtocol(status), nullptr);
    channel->synchronousScanningProtocol()->setActive(active);
    // The lookup returns a general type, so the test casts to the type it knows for this
    // identifier. The identifier and the type in the cast must be kept in step.
    auto* positive = static_cast<nQVQATA200::tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>*>(
        channel->getAttributeObject(0x21CE, status));
    ASSERT_NE(positive, nullptr);
    EXPECT_EQ(std::u16string(positive->getEffectiveValue().c_str()), std::u16string(pin)) << active;
    EXPECT_THAT(status, IsClean());
  }
}

// The channel's input provider and scaler are answered by either form of
// class handle without allocating; the auto-zero sub-expert relies on the
// input provider's answer.
TEST(AIChannelExpert, AnswersItsInterfacesByRecordAndByTokenWithoutAllocating) {
  tTask task;
  tStatus2 status;
  tAIChannelExpert* channel = task.add(*studentDevice(), u"ai0", status);
  ASSERT_THAT(status, IsClean());
  // Each entry gives the class name, its token and the pointer expected back. The casts go through
  // the interface first, so that the expected address is that interface's own tObject part of the
  // channel. The last two entries are interfaces the channel does not offer and must be answered
  // with null.
  nQVTEST000::expectInterfaceAnswers(
      [&](const nQVHUXO100::tClass& handle, tStatus2& s) { return channel->queryOwnInterface(handle, s); },
      {{"nQVQUIB200::iInputProviderExpert", &nQVQUIB200::iInputProviderExpert::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQUIB200::iInputProviderExpert&>(*channel))},
       {"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID,
        static_cast<nQVHUXO100::tObject*>(&static_cast<nQVQATA200::iChannelExpertScaler&>(*channel))},
       {"nQVQUIB200::iOutputProviderExpert", &nQVQUIB200::iOutputProviderExpert::___classID, nullptr},
       {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, nullptr}});
}

// Written as an application writes a value: both copies, set by the application.
template <class T>
void setAsApplication(nQVQATA200::tAttribute<T>& attribute, T value) {
  // Writes both copies directly, so requested and effective value agree and the channel has
  // nothing left to resolve for this attribute.
  attribute._requestedCopy() = value;
  attribute._effectiveCopy() = value;
  attribute.setValueState(nQVQATA200::kValueStateApplication);
}

TEST(AIChannelExpert, TaskWideValuesAreRecordedByTheFirstChannelAndComparedByLaterOnes) {
  const auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  // Each task-wide value that differs on the second channel is refused at its own line, naming
  // the attribute and the second channel's value.
  struct tCase {
    uint32_t id;
    bool enumerated;
    uint32_t first, second, line;
  };
  // Each row uses two different values for one attribute. All refusals share the code -200106, so
  // the recorded position shows which comparison failed. The flag says whether the attribute holds
  // a signed enumeration value or an unsigned number.
  const tCase cases[] = {{0x1821, true, 10054, 12590, 657},
                         {0x188C, false, 0, 1, 669},
                         {0x188B, true, 12620, 10266, 690},
                         {0x2A8E, false, 4096, 8192, 709},
                         {0x3000, false, 4, 8, 725}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.id);
    // A new task for each row keeps the difference written by one row out of the next.
    tTask task;
    tStatus2 status;
    tAIChannelExpert* a = task.add(fixture->product, u"ai0", status);
    tAIChannelExpert* b = task.add(fixture->product, u"ai1", status);
    ASSERT_THAT(status, IsClean());
    // The first value goes to ai0 and the second to ai1, so exactly one attribute is made to
    // disagree.
    for (const auto& [channel, value] : {std::pair{a, c.first}, std::pair{b, c.second}}) {
      nQVQATA200::tAttributeBase* attribute = channel->map().getAttribute(c.id, status);
      ASSERT_NE(attribute, nullptr);
      // The map returns the common base type, and the cast must name the type the attribute was
      // created with.
      if (c.enumerated) {
        setAsApplication(*static_cast<nQVQATA200::tAttribute<int32_t>*>(attribute), static_cast<int32_t>(value));
      } else {
        setAsApplication(*static_cast<nQVQATA200::tAttribute<uint32_t>*>(attribute), value);
      }
    }
    tPass pass;
    // The first channel has nothing to be compared with: its values go into the pass's record. The
    // mismatch can only appear at the second call.
    pass.verify(*a);
    EXPECT_THAT(pass.status, IsClean());
    pass.verify(*b);
    EXPECT_THAT(pass.status, AllOf(HasCode(-200106), nQVTEST000::At(kChannelPath, c.line)));
    // The report describes the later channel. In the 0x3000 row, for example, it gives the value 8
    // and the name ai1, not the 4 recorded from ai0.
    EXPECT_THAT(*pass.status.getDescription(),
                ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(c.id)},
                                            {83, nQVTEST000::Enum(c.id, {static_cast<int32_t>(c.second)})},
                                            {-1, "newline"},
                                            {0, nQVTEST000::WStr({u"ai1"})}}));
  }

  // A channel that takes no part neither records nor compares.
  tStatus2 status;
  tTask second;
  tAIChannelExpert* quiet = second.add(fixture->product, u"ai0", status);
  tAIChannelExpert* next = second.add(fixture->product, u"ai1", status);
  // With this attribute at zero the channel takes no part in the task. The value 1 written next
  // would clash with the second channel's if the pass recorded it.
  static_cast<nQVQATA200::tAttribute<uint32_t>*>(quiet->getAttributeObject(0x218A, status))->_effectiveCopy() = 0;
  setAsApplication(*static_cast<nQVQATA200::tAttribute<int32_t>*>(quiet->getAttributeObject(0x1821, status)), 1);
  tPass quietPass;
  quietPass.verify(*quiet);
  // Still marked as first after the quiet channel, so the next one is treated as the first and
  // fills the record; only then does the mark drop to 0.
  EXPECT_EQ(quietPass.wide.isFirst, 1u);
  quietPass.verify(*next);
  EXPECT_THAT(quietPass.status, IsClean());
  EXPECT_EQ(quietPass.wide.isFirst, 0u);
}

TEST(AIChannelExpert, ASecondChannelStartsWithTheFirstChannelsTaskWideValues) {
  const auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  tTask task;
  tStatus2 status;
  tAIChannelExpert* first = task.add(fixture->product, u"ai0", status);
  // Not the same list as in the comparison test above: it has 0x18F8 where that one has 0x188C.
  const uint32_t ids[] = {0x1821, 0x18F8, 0x188B, 0x2A8E, 0x3000};
  for (uint32_t id : ids) {
    auto* attribute = first->map().getAttribute(id, status);
    ASSERT_NE(attribute, nullptr);
    // The raw form stores a 32-bit value whatever the attribute's type, so one loop can serve
    // enumerations and plain numbers. It must run before the second channel is added, because the
    // values are looked for right after that channel's construction.
    attribute->_initializeRaw32(12345);
  }
  tAIChannelExpert* second = task.add(fixture->product, u"ai1", status);
  ASSERT_THAT(status, IsClean());
  for (uint32_t id : ids) {
    auto* attribute = static_cast<nQVQATA200::tAttribute<uint32_t>*>(second->map().getAttribute(id, status));
    EXPECT_EQ(attribute->getEffectiveValue(), 12345u) << std::hex << id;
  }
}

TEST(AIChannelExpert, StudentDeviceAudioChannelRefusesSampleTiming) {
  const auto* lumo = studentDevice();
  tTask task;
  tStatus2 status;
  // The audio channel is constructed without complaint; the refusal comes from the verification
  // pass, and there because sample timing is requested with 1 instead of the default 0.
  tAIChannelExpert* audio = task.add(*lumo, u"audioInputLeft", status);
  ASSERT_THAT(status, IsClean());
  tPass pass;
  pass.verify(*audio, 1);
  EXPECT_THAT(pass.status, AllOf(HasCode(-201087), nQVTEST000::At(kChannelPath, 859)));
}

TEST(AIChannelExpert, AutoZeroModesAcrossChannels) {
  const auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  struct tCase {
    std::vector<int32_t> modes;
    int32_t code;
  };
  // In the first row 10230 stands between two channels with 10244 and is accepted, and the third
  // channel still agrees with the first. In the second row 10244 and 10164 exclude each other.
  for (const tCase& c : {tCase{{10244, 10230, 10244}, 0}, tCase{{10244, 10164}, -201098}}) {
    tTask task;
    tStatus2 status;
    tAITaskWideRecord wide;
    for (size_t i = 0; i < c.modes.size(); ++i) {
      const char16_t* names[] = {u"ai0", u"ai1", u"ai2"};
      tAIChannelExpert* channel = task.add(fixture->product, names[i], status);
      channel->autoZero().mode()._requestedCopy() = c.modes[i];
      channel->autoZero().mode()._effectiveCopy() = c.modes[i];
      // The consistency check is called directly and not through a full pass, so the test has to
      // do the pass's bookkeeping itself.
      channel->autoZero().verifyModeConsistency(wide.isFirst, wide.autoZeroMode, status);
      // Without this each channel would be taken as the first, its mode would just be recorded,
      // and the conflict in the second row would go unnoticed.
      wide.isFirst = 0;
    }
    EXPECT_THAT(status, HasCode(c.code));
    if (c.code != 0) {
      EXPECT_THAT(status, nQVTEST000::At("source/qvmfxx/ai/tAIAutoZeroSubExpert", 120));
      // The description lists the earlier mode, 10244, before the one that clashed with it, 10164,
      // so the order of the items is part of what is checked.
      EXPECT_EQ(describeItems(*status.getDescription()), (std::vector<tItem>{{86, nQVTEST000::U32({0})},
                                                                             {-1, "newline"},
                                                                             {166, nQVTEST000::Id(0x1760)},
                                                                             {83, nQVTEST000::Enum(0x1760, {10244})},
                                                                             {-1, "newline"},
                                                                             {166, nQVTEST000::Id(0x1760)},
                                                                             {83, nQVTEST000::Enum(0x1760, {10164})}}));
    }
  }
  tTask task;
  tStatus2 status;
  tAIChannelExpert* cold = task.add(fixture->product, u"_cjtemp", status);
  // The internal channel is given a mode as if the application had asked for it. It answers with
  // index 0 and an error that names both the refused 10244 and the mode 10230.
  cold->autoZero().mode()._requestedCopy() = 10244;
  cold->autoZero().mode().setValueState(nQVQATA200::kValueStateApplication);
  EXPECT_EQ(cold->autoZero().getModeIndex(status), 0u);
  EXPECT_THAT(status, HasCode(-200077));
  EXPECT_THAT(*status.getDescription(), ItemsAre(std::vector<tItem>{{43, nQVTEST000::Id(0x1760)},
                                                                    {36, nQVTEST000::Enum(0x1760, {10244})},
                                                                    {19, nQVTEST000::Enum(0x1760, {10230})}}));
  // Asked again behind that failure, an internal channel still names no
  // auto-zero and the first report stands.
  EXPECT_EQ(cold->autoZero().getModeIndex(status), 0u);
  EXPECT_THAT(status, HasCode(-200077));
}

constexpr nQVTARNRLP100::tInterval k10V{{-10, 0, 1}, {10, 0, 1}};
// The list ends with a null pointer. These objects are constants at namespace scope because the
// board fixture stores a pointer to them instead of a copy.
const nQVTARNRLP100::tInterval* const kTenVolts[] = {&k10V, nullptr};
const nQVTARNRLP100::tFrontEndIntervalCaps kTenVoltCaps = {kTenVolts, nullptr, nullptr, true};

// A board fixture whose front end offers +/-10 V from a 16-bit converter.
std::unique_ptr<nQVTEST000::tAIFixtureProduct> tenVoltBoard() {
  auto fixture = nQVTEST000::makeAIFixture(*nQVTEST000::findBoardRow(true), false);
  // The range table and the two limits below describe the same front end and have to be changed
  // together.
  fixture->frontEnd.constraintTable = &kTenVoltCaps;
  fixture->frontEnd.minimumInput = -10.0;
  fixture->frontEnd.maximumInput = 10.0;
  // 16 bits give 65536 codes over the 20 V span, so one code is 20 / 65536 V, about 0.305 mV. The
  // scaling cases below rest on this step.
  fixture->adc.resolutionBits = 16;
  // The caller owns the fixture and must keep it alive longer than the task, since the channels
  // refer to its product record. The tests do so by declaring it before the task.
  return fixture;
}

void requestRange(tAIChannelExpert& channel, double low, double high) {
  auto& minimum = channel.interval().minimumValue();
  auto& maximum = channel.interval().maximumValue();
  // Writes the requested copies only, unlike setAsApplication, so the effective range is still
  // left to the channel. Both ends are marked as set by the application.
  minimum._requestedCopy() = low;
  maximum._requestedCopy() = high;
  minimum.setValueState(nQVQATA200::kValueStateApplication);
  maximum.setValueState(nQVQATA200::kValueStateApplication);
  minimum.setVerificationWord(0);
  maximum.setVerificationWord(0);
}

TEST(AIChannelExpert, ScalesRawCodesWithinTheSelectedRange) {
  const auto fixture = tenVoltBoard();
  tTask task;
  tStatus2 status;
  tAIChannelExpert* channel = task.add(fixture->product, u"ai0", status);
  ASSERT_THAT(status, IsClean());
  requestRange(*channel, -10, 10);
  struct tCase {
    double code;
    uint32_t clip;
    double volts;
    int32_t result;
  };
  // A code is worth code * 20 / 65536 volts, so 16384 gives 5 V and 32768 exactly 10 V. The code
  // 32769 gives about 10.0003 V: with clipping it returns 10 V without an error, and without
  // clipping it returns the unclipped value together with -200077.
  const tCase cases[] = {
      {32768, 0, 10.0, 0},  // exactly the maximum: in range
      {-32768, 0, -10.0, 0}, {16384, 0, 5.0, 0},
      {32769, 1, 10.0, 0},  // clipped to the maximum
      {-32769, 1, -10.0, 0}, {32769, 0, 32769 * 20.0 / 65536, -200077},
  };
  for (const tCase& c : cases) {
    tStatus2 scaled;
    // The value is checked in the failing case as well: the scaler returns its result even when it
    // reports it as out of range.
    EXPECT_DOUBLE_EQ(channel->scaleValue(c.code, 0, c.clip, nullptr, scaled), c.volts) << c.code;
    EXPECT_THAT(scaled, HasCode(c.result)) << c.code;
    if (c.result != 0) {
      EXPECT_THAT(scaled, nQVTEST000::At(kChannelPath, 504));
      ASSERT_NE(scaled.getDescription(), nullptr);
      const auto items = describeItems(*scaled.getDescription());
      EXPECT_FALSE(items.empty());
    }
  }
  tStatus2 back;
  // The inverse of the 16384 row: 5 V divided by 20 / 65536 V per code gives the same code back.
  EXPECT_DOUBLE_EQ(channel->unscaleValue(5.0, 0, 0, nullptr, back), 16384.0);
  EXPECT_THAT(back, IsClean());
}

TEST(AIChannelExpert, PlaceholderChannelAndFifoBoundedAttribute) {
  auto fixture = tenVoltBoard();
  fixture->ai.allowsRequestFIFOLevel = 1;
  fixture->ai.fifo.fifoDepth = nQVTARNRLP100::known(4096u);
  // The depth is 4096 bytes' worth at 2 bytes per sample, so 4096 / 2 = 2048 is the largest value
  // accepted. The loop tries that limit and the value just above it.
  fixture->ai.fifo.bytesPerSample = 2;
  for (uint32_t value : {2048u, 2049u}) {
    tTask task;
    tStatus2 status;
    tAIChannelExpert* channel = task.add(fixture->product, u"ai0", status);
    requestRange(*channel, -10, 10);
    auto* bounded = static_cast<nQVQATA200::tAttribute<uint32_t>*>(channel->getAttributeObject(0x230C, status));
    // The fixture allows this attribute explicitly above; this check stops the test before the
    // cast pointer is used if the channel does not offer it.
    ASSERT_NE(bounded, nullptr);
    setAsApplication(*bounded, value);
    tPass pass;
    pass.verify(*channel);
    if (value == 2048u) {
      EXPECT_THAT(pass.status, IsClean());
    } else {
      EXPECT_THAT(pass.status, AllOf(HasCode(-200077), nQVTEST000::At(kChannelPath, 768)));
    }
  }
  tTask task;
  tStatus2 status;
  // The placeholder goes through the same range request and the same verification as a real
  // channel and passes, although it has no input of its own.
  tAIChannelExpert* ghost = task.add(fixture->product, u"_ghost", status);
  requestRange(*ghost, -10, 10);
  tPass pass;
  pass.verify(*ghost);
  EXPECT_THAT(pass.status, IsClean());
  EXPECT_EQ(ghost->isPlaceholder(), 1u);
  const nQVQUIB200::iInputExpression* expression = nullptr;
  uint32_t changed = 0;
  ghost->getInputExpression(expression, changed, status);
  // A placeholder reports no input expression, so code that uses this call has to expect a null
  // pointer.
  EXPECT_EQ(expression, nullptr);
}

TEST(AIChannelExpert, ATaskFacadeWithoutItsChannelSideIsRefused) {
  const auto fixture = tenVoltBoard();
  tTask task;
  // Changed before the channel is added, because the constructor is what asks the facade for its
  // channel side. The rest of the setup is valid, so -89000 can be put down to this one setting.
  task.facade.offersChannelSide = false;
  tStatus2 status;
  task.add(fixture->product, u"ai0", status);
  EXPECT_THAT(status, HasCode(-89000));
}

}  // namespace
