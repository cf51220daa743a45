/*
 * Passes restore, activate and deactivate calls on to the AbstractProp of each listed object;
 * empty entries and objects without that component are skipped.
 */
#include "modes/duel/arena/entry/entry_mode_props.h"

#include "props/abstract_prop.h"

namespace Brennik::Tolvik {

REGISTER(EntryModeProps)

void EntryModeProps::Restore() {
    for (const Ref<Object>& prop : props) {
        if (prop) prop->SetActive(true);
    }
    // Comes after the loop, so that the objects are active again before their state is restored.
    ForAll(&AbstractProp::RestoreInitialState);
}

void EntryModeProps::Activate() { ForAll(&AbstractProp::Activate); }

void EntryModeProps::Deactivate() { ForAll(&AbstractProp::Deactivate); }

void EntryModeProps::ForAll(void (AbstractProp::*operation)()) {
    for (const Ref<Object>& listed : props) {
        if (!listed) continue;
        if (const Ref<AbstractProp> prop = listed->GetComponent<AbstractProp>()) ((*prop).*operation)();
    }
}

}  // namespace Brennik::Tolvik
