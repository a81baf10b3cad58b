// The tests of this folder use the shared prelude.
#pragma once
#include "testsupport/testPrelude.h"
