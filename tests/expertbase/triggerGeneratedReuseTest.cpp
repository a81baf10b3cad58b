// The start, reference and pause triggers with their analog comparator
// against fresh ones over sequences the comparison draws itself.
#include "tests/expertbase/testPrelude.h"
#include "testsupport/reuse/families/triggerFamily.h"

namespace {

using namespace nQVTEST000::nReuseFamilies;

TEST(TriggerGeneratedReuse, TheStartTrigger) {
  nQVTEST000::runGeneratedReuse(triggerFamily(startTriggerKind()), 81, 1500, 10);
}
TEST(TriggerGeneratedReuse, TheReferenceTrigger) {
  nQVTEST000::runGeneratedReuse(triggerFamily(referenceTriggerKind()), 81, 1500, 10);
}
TEST(TriggerGeneratedReuse, ThePauseTrigger) {
  nQVTEST000::runGeneratedReuse(triggerFamily(pauseTriggerKind()), 81, 1500, 10);
}

}  // namespace
