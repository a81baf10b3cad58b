#include "sim/task/tHostTask.h"

#include <sstream>

namespace nQVSIM000 {
namespace {

// A stream that cannot take what it is given (its allocation failed) keeps
// what it had and would make the line a shorter one that still reads as
// whole; told to pass the failure on, it ends the run through the host's
// last-resort exit instead, which names the memory that ran out.
void wholeOrNothing(std::ostringstream& stream) { stream.exceptions(std::ios::badbit); }

}  // namespace

tControlOperationLists tHostTask::collectControlOperations(nQVTRAX100::tStatus2& status) const {
  tControlOperationLists lists;
  tControlOperationList commit, start, stop, uncommit;
  for (nQVQATA200::iControlProviderExpert* provider : mProviders) {
    if (status.isFatal()) break;
    provider->addCommitControlOperations(commit, status);
    provider->addStartControlOperations(start, status);
    provider->addStopControlOperations(stop, status);
    provider->addUncommitControlOperations(uncommit, status);
  }
  lists.commit = std::move(commit.items);
  lists.start = std::move(start.items);
  lists.stop = std::move(stop.items);
  lists.uncommit = std::move(uncommit.items);
  return lists;
}

std::vector<std::string> tHostTask::describeDeployedSettings() const {
  std::vector<std::string> lines;
  for (const auto& [id, snapshot] : mFacade.deployed()) {
    std::ostringstream line;
    wholeOrNothing(line);
    line << "id " << id << " " << snapshot.className << " for "
         << (snapshot.supervisorClassName.empty() ? "(no supervisor)" : snapshot.supervisorClassName) << " environment "
         << snapshot.environment.getKind() << ", " << snapshot.bytes << " bytes";
    lines.push_back(line.str());
  }
  return lines;
}

std::string describeControlOperations(const std::vector<nQVOBLA100::tControlOperation>& operations) {
  std::ostringstream text;
  wholeOrNothing(text);
  const char* separator = "";
  for (const nQVOBLA100::tControlOperation& operation : operations) {
    text << separator << "{" << operation.runtimePrimitiveID << ", " << operation.code << "}";
    separator = " ";
  }
  return text.str();
}

}  // namespace nQVSIM000
