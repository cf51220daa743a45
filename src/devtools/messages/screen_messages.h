#pragma once

#include "engine/scene/component.h"

namespace Brennik::Debugging {

/// A message in the middle of the screen.
class DebugDialog : public Component {
public:
    /// Ends once the message has gone again, after `duration` in real time.
    static Routine Show(std::string message, float duration);

    void OnGui() override;

private:
    std::string message;
};

/// A message in a bar at the bottom of the screen.
class DebugSnackbar : public Component {
public:
    static void ShowAsync(std::string message, float duration);

    void OnGui() override;

    const std::string& Message() const { return message; }
    void SetMessage(std::string value) { message = std::move(value); }
    /// Destroys its object after `duration` in real time.
    void ShowAsync(float duration) { Start(Show(duration)); }

private:
    Routine Show(float duration);

    std::string message;
};

}  // namespace Brennik::Debugging
