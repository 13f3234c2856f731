#include "editor/objects/creators_hooks.h"

namespace mv {

CreatorsHooks& Creators() {
    static CreatorsHooks hooks;
    return hooks;
}

AssetToolHooks& AssetTools() {
    static AssetToolHooks hooks;
    return hooks;
}

}  // namespace mv
