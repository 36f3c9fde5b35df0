#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace mw {

// "monowheel save ...": reads and edits the save store from the command line.
// `args` are the words after "save":
//   dump                     every entry as "KEY TYPE VALUE", sorted by key
//   get KEY                  the value of KEY
//   set KEY TYPE VALUE       TYPE is int, bool, float, list or enum
//   delete KEY
//   reset                    empties the store, keeping a dated copy
// `saveDir` is the --save-dir option (empty for the default folder).
// Returns the exit code: 0 done, 1 refused or failed, 2 bad usage.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& saveDir,
                   std::ostream& out, std::ostream& err);

}  // namespace mw
