#include "platform/store/PlayerPrefs.h"

namespace Engine {

KeyValueStore& PlayerPrefs::Main()
{
    // Built on first use so that static initialisation order never matters; its
    // destructor commits and closes the file at a clean exit.
    static KeyValueStore store;
    return store;
}

} // namespace Engine
