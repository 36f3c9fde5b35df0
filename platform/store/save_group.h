#pragma once

namespace mw {

class SaveStore;

// Saves that belong together. Every Save and Delete on the store while the
// group lives is held back and written in one transaction at Commit(), so a
// crash or a kill leaves all of them or none. A group destroyed without
// Commit (an exception, an early return) writes nothing. Loads inside the
// group see its writes. A group opened inside another joins it: its writes
// reach the file with the outer group's Commit.
//
//   {
//       SaveGroup group;
//       SaveSystem::Save("lvlNumber", lvlNumber);
//       SaveSystem::Save("indexLvl", indexLvl);
//       group.Commit();
//   }
//
// Groups end in the reverse order of their creation (they are scopes).
class SaveGroup {
public:
    SaveGroup();  // on the current engine's save store
    explicit SaveGroup(SaveStore& store);
    ~SaveGroup();
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    // Writes the group (or hands it to the group around it). Once only; true
    // when the writes reached the file (or the outer group).
    bool Commit();

private:
    SaveStore* store_;
};

}  // namespace mw
