/*
 * Shows every listed backdrop whose mode matches; a mode without an entry hides them all.
 */
#include "modes/backdrop_picker.h"

namespace Brennik::Tolvik {

REGISTER(BackdropPicker)

void BackdropPicker::SetActiveBackdrop(ArenaEnvironmentMode mode) {
    for (const BackdropItems& item : items) item.backdrop->SetActive(item.mode == mode);
}

}  // namespace Brennik::Tolvik
