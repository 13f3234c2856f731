/*
 * Holds the one CreatorsHooks and the one AssetToolHooks the program shares, each made on first
 * use, and reads the current list files through the registered path hook.
 */
#include "editor/objects/creators_hooks.h"

#include "formats/single_item_file.h"
#include "platform/system/stored_path.h"

namespace mv {

CreatorsHooks& Creators() {
    static CreatorsHooks hooks;
    return hooks;
}

std::string CurrentListFile(ContentListKind kind) {
    const auto& path = Creators().listPath;
    // With no listPath registered the path is empty, which names the kind's default file.
    return CurrentOrDefaultListFile(kind, path ? path(kind) : std::string());
}

std::string CurrentListText(ContentListKind kind) {
    const auto file = platform::ResolveStoredPath(CurrentListFile(kind));
    if (!file) return {};
    return ReadSingleItemFile(*file).value_or(std::string());
}

AssetToolHooks& AssetTools() {
    static AssetToolHooks hooks;
    return hooks;
}

}  // namespace mv
