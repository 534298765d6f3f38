// The display colours a first run stores, written into the test's settings file.
#pragma once

namespace testing {

void writeDefaultColours();

} // namespace testing
