/*
 * Checks the words of one save command, opens the store of the chosen folder and hands both to a
 * handler from a table. Usage errors and bad keys are settled first, so such a command neither
 * creates the folder nor opens the store. Dump, Get and Delete insist on an opened file, while Set
 * and Reset rely on the store's own attempt to reopen it. The store lives for one command, so a
 * value that did not reach the file is lost with it.
 */
#include "platform/store/save_command.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/store/save_folder.h"
#include "platform/store/save_store.h"
#include "platform/store/save_value_text.h"

namespace mw {

namespace {
constexpr const char* kUsage =
    "usage: monowheel save dump\n"
    "       monowheel save get KEY\n"
    "       monowheel save set KEY TYPE VALUE   (TYPE: int, bool, float, list, enum)\n"
    "       monowheel save delete KEY\n"
    "       monowheel save reset\n"
    "options: --save-dir DIR\n";

// Borrowed references for one handler call; RunSaveCommand owns the store and outlives the call.
// Handlers can change the store through a const Context because constness does not reach through a
// reference member.
struct Context {
    const std::vector<std::string>& args;
    SaveStore& store;
    std::ostream& out;
    std::ostream& err;
};

// Reading needs a file that opened; false (with the reason) when it did not.
bool Opened(const Context& c) {
    if (c.store.opened()) return true;
    c.err << c.store.problem() << '\n';
    return false;
}

int Dump(const Context& c) {
    if (!Opened(c)) return 1;
    for (const StoredEntry& entry : c.store.Entries()) {
        c.out << entry.key << ' ' << entry.type << ' ' << entry.value << '\n';
    }
    return 0;
}

int Get(const Context& c) {
    const std::string& key = c.args[1];
    if (!Opened(c)) return 1;
    std::optional<StoredEntry> entry = c.store.Find(key);
    if (!entry) {
        c.err << "no key \"" << key << "\" in " << c.store.filePath().string() << '\n';
        return 1;
    }
    c.out << entry->value << '\n';
    return 0;
}

// NotAValue means the text was refused before the store was touched; NotSaved means the store was
// asked and could not write.
enum class SetResult { Saved, NotAValue, NotSaved };

// Parses the text as the type and saves it.
SetResult SaveParsed(SaveStore& store, const std::string& key, const std::string& type, const std::string& text) {
    // The type inside the optional picks the Save overload, and with it the type name stored
    // beside the value.
    auto save = [&](const auto& value) {
        if (!value) return SetResult::NotAValue;
        return store.Save(key, *value) ? SetResult::Saved : SetResult::NotSaved;
    };
    if (type == SaveValueText::kInt) return save(SaveValueText::ParseInt(text));
    if (type == SaveValueText::kEnum) {
        // Any enum type selects the enum overload, so the number 2 is stored as type enum rather
        // than int; the real enumeration is not needed.
        enum class AnyEnum : int {};
        std::optional<int> number = SaveValueText::ParseInt(text);
        return save(number ? std::optional(static_cast<AnyEnum>(*number)) : std::nullopt);
    }
    if (type == SaveValueText::kBool) return save(SaveValueText::ParseBool(text));
    if (type == SaveValueText::kFloat) return save(SaveValueText::ParseFloat(text));
    // Whatever is left is taken as a list, so the caller must check the type name first.
    return save(SaveValueText::ParseList(text));
}

int Set(const Context& c) {
    const std::string& key = c.args[1];
    const std::string& type = c.args[2];
    const std::string& text = c.args[3];
    if (!SaveValueText::IsTypeName(type)) {
        c.err << "cannot set \"" << key << "\": unknown type \"" << type
              << "\" (use int, bool, float, list or enum)\n";
        return 1;
    }
    SetResult result = SaveParsed(c.store, key, type, text);
    // The store still holds the value in memory, but it is destroyed when the command ends, so
    // this counts as a failure.
    if (result == SetResult::NotSaved) {
        c.err << "cannot set \"" << key << "\": " << c.store.problem() << '\n';
        return 1;
    }
    if (result == SetResult::NotAValue) {
        c.err << "cannot set \"" << key << "\": \"" << text << "\" is not a valid " << type;
        if (type == SaveValueText::kBool) c.err << " (use true, false, 1 or 0)";
        if (type == SaveValueText::kList) c.err << " (use ints separated by commas, e.g. 1,2,3)";
        c.err << '\n';
        return 1;
    }
    return 0;
}

int Delete(const Context& c) {
    const std::string& key = c.args[1];
    if (!Opened(c)) return 1;
    // Delete does not report whether the key existed, so a missing key has to be caught here.
    if (!c.store.Has(key)) {
        c.err << "no key \"" << key << "\" in " << c.store.filePath().string() << '\n';
        return 1;
    }
    if (!c.store.Delete(key)) {
        c.err << "cannot delete \"" << key << "\": " << c.store.problem() << '\n';
        return 1;
    }
    return 0;
}

int Reset(const Context& c) {
    std::filesystem::path copy = c.store.Reset();
    if (copy.empty()) {
        c.err << "could not reset " << c.store.filePath().string() << '\n';
        return 1;
    }
    c.out << "save store emptied; the old one is kept as " << copy.string() << '\n';
    return 0;
}

// The count is exact and checked before run, so handlers index args freely: set has 4 words, so
// args[3] exists.
struct Subcommand {
    size_t wordCount;  // including the subcommand itself
    std::function<int(const Context&)> run;
};

const std::map<std::string, Subcommand>& Subcommands() {
    static const std::map<std::string, Subcommand> table = {
        {"dump", {1, Dump}}, {"get", {2, Get}}, {"set", {4, Set}},
        {"delete", {2, Delete}}, {"reset", {1, Reset}},
    };
    return table;
}
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::string& saveDir,
                   std::ostream& out, std::ostream& err) {
    // With no words at all there is no args[0] to look up; the usage is then printed without an
    // error line.
    auto found = args.empty() ? Subcommands().end() : Subcommands().find(args[0]);
    if (found == Subcommands().end() || args.size() != found->second.wordCount) {
        if (!args.empty() && found == Subcommands().end()) {
            err << "unknown save command \"" << args[0] << "\"\n";
        } else if (!args.empty()) {
            err << "wrong number of words for \"save " << args[0] << "\"\n";
        }
        err << kUsage;
        return 2;
    }
    // Every command with a KEY names it second; a bad one is refused before the store is opened.
    if (args.size() > 1 && !SaveStore::IsValidKey(args[1])) {
        err << "cannot " << args[0] << " \"" << args[1]
            << "\": a key is not empty and holds no spaces or control characters\n";
        return 1;
    }
    std::filesystem::path folder;
    try {
        folder = SaveFolder::Prepare(saveDir);
    } catch (const std::runtime_error& failure) {
        err << failure.what() << '\n';
        return 1;
    }
    SaveStore store(folder);
    return found->second.run(Context{args, store, out, err});
}

}  // namespace mw
