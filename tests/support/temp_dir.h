#pragma once
#include <string>

namespace mw::test {

// A fresh empty folder of that name in the test program's own temporary folder, removed when the
// test that made it ends.
std::string MakeTempDir(const std::string& name);

}  // namespace mw::test
