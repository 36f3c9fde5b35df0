/*
 * Looks up the first word in a table of subcommands and runs its handler on the save store. The
 * number of words is checked before the folder is prepared, so bad usage leaves the disk alone and
 * the handlers can index their arguments without checking. Results go to one stream and complaints
 * to the other, and the handler's return value becomes the exit code.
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

// Holds references only, so it is valid just for the one handler call it is built for.
struct Context {
    const std::vector<std::string>& args;
    SaveStore& store;
    std::ostream& out;
    std::ostream& err;
};

// Prints the stored text without parsing it, so a value that no longer fits its type still shows
// up.
int Dump(const Context& c) {
    for (const StoredEntry& entry : c.store.Entries()) {
        c.out << entry.key << ' ' << entry.type << ' ' << entry.value << '\n';
    }
    return 0;
}

int Get(const Context& c) {
    const std::string& key = c.args[1];
    std::optional<StoredEntry> entry = c.store.Find(key);
    if (!entry) {
        c.err << "no key \"" << key << "\" in " << c.store.filePath().string() << '\n';
        return 1;
    }
    c.out << entry->value << '\n';
    return 0;
}

// Parses the text as the type and saves it; false when the text is not one.
bool SaveParsed(SaveStore& store, const std::string& key, const std::string& type,
                const std::string& text) {
    if (type == SaveValueText::kInt || type == SaveValueText::kEnum) {
        std::optional<int> value = SaveValueText::ParseInt(text);
        if (!value) return false;
        if (type == SaveValueText::kInt) {
            store.Save(key, *value);
        } else {
            // A plain int would be stored under the type "int". Any enumeration type selects the
            // template overload of Save, which writes "enum", so a local one is enough.
            enum class AnyEnum : int {};
            store.Save(key, static_cast<AnyEnum>(*value));
        }
    } else if (type == SaveValueText::kBool) {
        std::optional<bool> value = SaveValueText::ParseBool(text);
        if (!value) return false;
        store.Save(key, *value);
    } else if (type == SaveValueText::kFloat) {
        std::optional<float> value = SaveValueText::ParseFloat(text);
        if (!value) return false;
        store.Save(key, *value);
    } else {
        // Only "list" is left here, because Set has refused unknown type names. An empty text is
        // accepted and saves an empty list.
        std::optional<std::vector<int>> value = SaveValueText::ParseList(text);
        if (!value) return false;
        store.Save(key, *value);
    }
    return true;
}

int Set(const Context& c) {
    const std::string& key = c.args[1];
    const std::string& type = c.args[2];
    const std::string& text = c.args[3];
    // Must come before SaveParsed, whose last branch would take any unknown name for a list.
    if (!SaveValueText::IsTypeName(type)) {
        c.err << "cannot set \"" << key << "\": unknown type \"" << type
              << "\" (use int, bool, float, list or enum)\n";
        return 1;
    }
    if (!SaveParsed(c.store, key, type, text)) {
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
    // Asked first because SaveStore::Delete does not tell whether the key was there.
    if (!c.store.Has(key)) {
        c.err << "no key \"" << key << "\" in " << c.store.filePath().string() << '\n';
        return 1;
    }
    c.store.Delete(key);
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

struct Subcommand {
    // For example, "set lives int 3" has four words, so the entry for "set" holds 4.
    size_t wordCount;  // including the subcommand itself
    std::function<int(const Context&)> run;
};

const std::map<std::string, Subcommand>& Subcommands() {
    // Built once on the first call. Every call returns the same map, so iterators from separate
    // calls can be compared.
    static const std::map<std::string, Subcommand> table = {
        {"dump", {1, Dump}}, {"get", {2, Get}}, {"set", {4, Set}},
        {"delete", {2, Delete}}, {"reset", {1, Reset}},
    };
    return table;
}
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, const std::string& saveDir,
                   std::ostream& out, std::ostream& err) {
    // With no words there is no args[0] to look up, so that case is treated as not found and gets
    // the usage text alone.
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
    std::filesystem::path folder;
    try {
        // Reading commands come through here as well, so even "dump" creates a missing folder.
        folder = SaveFolder::Prepare(saveDir);
    } catch (const std::runtime_error& failure) {
        err << failure.what() << '\n';
        return 1;
    }
    // Lives until the handler has returned; its destruction then closes the file.
    SaveStore store(folder);
    return found->second.run(Context{args, store, out, err});
}

}  // namespace mw
