#include "editor/objects/creators_hooks.h"

namespace mv {

CreatorsHooks& Creators() {
    static CreatorsHooks hooks;
    return hooks;
}

std::string CurrentListFile(ContentListKind kind) {
    const auto& path = Creators().listPath;
    return CurrentOrDefaultListFile(kind, path ? path(kind) : std::string());
}

AssetToolHooks& AssetTools() {
    static AssetToolHooks hooks;
    return hooks;
}

}  // namespace mv
