// The synchronous scanning of the AI digitizer: the scanning master of a
// multiplexed front end, the order of chained track-and-hold protocols and
// the synchronization figures of the scan.
#include "module/ai/aiSourcePaths.h"
#include "module/ai/tAIDigitizerSubExpert.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"

namespace nQVTARNX100 {
namespace {

using nQVTARNR100::kStatusMemoryFull;
using nQVTARNR100::nQVKOALA_1_0::setStatus;
using nQVTRAX100::tStatus2;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

constexpr const char* kDigitizerPath = kAIDigitizerSubExpertPath;
constexpr uint32_t kLineProtocolVector = 402;

}  // namespace

// Gives the synchronous-scanning protocols to the master and then, on front ends that ask for it,
// sorts the scan list. A multiplexed front end has its channels reordered along their protocol
// chains first; any other front end passes the protocols in the scan order it finds.
void tAIDigitizerSubExpert::configureSynchronousScanning(tStatus2& status) {
  if (status.isFatal()) return;
  if (mMultiplexed != 0) {
    bool anyProtocol = false;
    for (tAIScanList::tNode* n = mScanList.first(); n != nullptr && n != mScanList.end(); n = n->next) {
      anyProtocol = anyProtocol || n->channel->synchronousScanningProtocol() != nullptr;
    }
    if (anyProtocol) orderChainedProtocols(status);
  } else if (mMaster) {
    nQVYARR100::iSynchronousScanningMaster::tProtocolVector protocols;
    for (tAIScanList::tNode* n = mScanList.first(); n != nullptr && n != mScanList.end(); n = n->next) {
      // A channel without a protocol adds a null entry, so vector positions match scan positions.
      // Code that reads the vector back has to skip the nulls, as computeSynchronizationFigures
      // does.
      protocols.push_back(status.isFatal() ? nullptr : n->channel->synchronousScanningProtocol());
    }
    if (protocols.allocationFailed()) {
      setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineProtocolVector);
      return;
    }
    mMaster->setScanningProtocolPtrVtr(protocols, status);
  }
  if (status.isFatal()) return;
  const nQVTARNRLP100::tFrontEndCaps* frontEnd = _frontEnd();
  if (frontEnd == nullptr || frontEnd->scanListSort == 0 || mScanList.empty()) return;
  // A stable insertion sort: each node moves behind the last node not
  // greater than it.
  tAIScanList::tNode* sorted = mScanList.first();
  while (sorted->next != mScanList.end()) {
    tAIScanList::tNode* node = sorted->next;
    if (!lessByPhysicalChannelName(*node->channel, *sorted->channel)) {
      sorted = node;
      continue;
    }
    // Searches backwards through the sorted part. With 2, 3, 1 the 3 stays, then 1 passes 3 and 2
    // until position is the sentinel, and moving behind the sentinel makes 1 the first node.
    // sorted still points to 3, whose next node is the next one to place.
    tAIScanList::tNode* position = sorted->previous;
    while (position != mScanList.sentinel() && lessByPhysicalChannelName(*node->channel, *position->channel)) {
      position = position->previous;
    }
    mScanList.moveBehind(node, position);
  }
}

// Ignores case and is strictly "less": equal names give false both ways, which is what keeps the
// sort stable.
bool tAIDigitizerSubExpert::lessByPhysicalChannelName(tAIChannelExpert& a, tAIChannelExpert& b) {
  return tCIString(a.terminal().getPhysicalChannelName()).compare(b.terminal().getPhysicalChannelName()) < 0;
}

// Puts each chained protocol behind the one it names as predecessor, then gives the master the
// vector in that order. Take a, c (after b), b (after a) and d without a protocol: phase 1 keeps
// a, defers c and keeps b, giving a, b, d, c; phase 2 finds c when it visits b, giving a, b, c, d.
void tAIDigitizerSubExpert::orderChainedProtocols(tStatus2& status) {
  if (status.isFatal() || mScanList.empty() || !mMaster) return;
  using tProtocol = nQVYARR100::iSynchronousScanningProtocol;
  const auto protocolOf = [](tAIScanList::tNode* node) -> tProtocol* {
    return node->channel->synchronousScanningProtocol();
  };
  // Phase 1: keep every channel whose protocol follows the one kept last;
  // defer the others to the end, in their order.
  tAIScanList::tNode* const last = mScanList.end()->previous;
  tAIScanList::tNode* firstDeferred = nullptr;
  const nQVSTL100::tWString* kept = nullptr;
  static const nQVSTL100::tWString kNone;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end();) {
    // Read before the move: moveBehind relinks node, and its new next would skip the channels
    // still to be visited.
    tAIScanList::tNode* next = node->next;
    const bool atLast = node == last;
    tProtocol* protocol = protocolOf(node);
    if (protocol != nullptr) {
      const nQVSTL100::tWString& predecessor = protocol->getPredecessorName();
      // An empty predecessor begins a new chain and is accepted at any position. A channel without
      // a protocol also stays and leaves kept unchanged, so it may stand between two links of a
      // chain.
      if (predecessor.empty() || predecessor == (kept != nullptr ? *kept : kNone)) {
        kept = &protocol->getOwnName();
      } else {
        if (firstDeferred == nullptr) firstDeferred = node;
        if (!atLast) mScanList.moveBehind(node, mScanList.end()->previous);
      }
    }
    // Ends the pass at the node that was last on entry; the nodes behind it are deferred ones that
    // were already visited.
    if (atLast) break;
    node = next;
  }
  // Phase 2: behind each placed protocol, pull the first deferred channel
  // that names it as predecessor; that channel is placed and visited next.
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end() && node != firstDeferred;
       node = node->next) {
    tProtocol* protocol = protocolOf(node);
    if (protocol == nullptr || firstDeferred == nullptr) continue;
    const nQVSTL100::tWString& own = protocol->getOwnName();
    for (tAIScanList::tNode* d = firstDeferred; d != mScanList.end(); d = d->next) {
      tProtocol* deferred = protocolOf(d);
      if (deferred == nullptr || !(deferred->getPredecessorName() == own)) continue;
      // The start of the deferred part must step on before the move, because d->next afterwards
      // leads into the placed part.
      if (d == firstDeferred) {
        firstDeferred = d->next != mScanList.end() ? d->next : nullptr;
      }
      mScanList.moveBehind(d, node);
      break;
    }
    if (firstDeferred == nullptr) break;
  }
  nQVYARR100::iSynchronousScanningMaster::tProtocolVector protocols;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    protocols.push_back(protocolOf(node));
  }
  if (protocols.allocationFailed()) {
    setStatus(status, kStatusMemoryFull, kDigitizerPath, kLineProtocolVector);
    return;
  }
  mMaster->setScanningProtocolPtrVtr(protocols, status);
}

// modeOut becomes 0 without protocols, 1 with them, and 3 once a track-and-hold channel reports a
// hold value above zero. The hold values are the largest A and the largest B over the channels,
// which may come from different channels.
void tAIDigitizerSubExpert::computeSynchronizationFigures(uint32_t n, uint32_t& modeOut, double& periodOut,
                                                          double& holdAOut, double& holdBOut, tStatus2& status) {
  if (mMultiplexed == 0 || !mMaster) {
    modeOut = 0;
    periodOut = 0.0;
    holdAOut = 0.0;
    holdBOut = 0.0;
    return;
  }
  const auto& protocols = mMaster->getScanningProtocolPtrVtr();
  modeOut = protocols.empty() ? 0 : 1;
  // Here modeOut alone has been written; the other three outputs keep what the caller put in them.
  if (protocols.empty()) return;
  periodOut = 0.0;
  for (nQVYARR100::iSynchronousScanningProtocol* protocol : protocols) {
    if (protocol == nullptr) continue;
    const double period = status.isFatal() ? 0.0 : protocol->getScanPeriod(status);
    if (period > periodOut) periodOut = period;
  }
  const double rate = mProduct->timebaseCaps != nullptr ? mProduct->timebaseCaps->masterTimebaseRate : 0.0;
  const nQVTARNRLP100::tGiven<uint32_t>& ticks =
      n < 2 ? mConverter->singleChannelConvertTicks : mConverter->multiChannelConvertTicks;
  // The converter's shortest period in seconds, or 0.0, which sets no lower limit, when the rate
  // or the tick count is not given. 80 ticks at 20 MHz give 4 µs.
  const double minimum = rate > 0.0 && ticks.isGiven() ? ticks.value / rate : 0.0;
  const double v = minimum > periodOut ? minimum : periodOut;
  if (periodOut < v) {
    // When the converter is slower than the protocols ask, every protocol is set to the
    // converter's period: with requests of 2 µs and 3 µs and a minimum of 4 µs, each gets 4 µs.
    for (nQVYARR100::iSynchronousScanningProtocol* protocol : protocols) {
      if (protocol != nullptr) protocol->setScanPeriod(v, status);
    }
  }
  holdAOut = 0.0;
  holdBOut = 0.0;
  for (tAIScanList::tNode* node = mScanList.first(); node != mScanList.end(); node = node->next) {
    nQVYARR100::iTrackHoldProtocol* trackHold = node->channel->trackHoldProtocol();
    if (trackHold == nullptr) continue;
    const double a = status.isFatal() ? 0.0 : trackHold->getHoldValueA(status);
    if (a > holdAOut) {
      holdAOut = a;
      modeOut = 3;
    }
    const double b = status.isFatal() ? 0.0 : trackHold->getHoldValueB(status);
    if (b > holdBOut) {
      holdBOut = b;
      modeOut = 3;
    }
  }
}

}  // namespace nQVTARNX100
