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
    void SetMessage(std::string value);
    /// Destroys its object after `duration` in real time.
    void ShowAsync(float duration) { Start(Show(duration)); }

    /// Where the bar lies, in the developer GUI's pixels from the top left: 8 above the bottom edge, 60 % of the
    /// screen wide and 8 % of it tall for each line.
    Rect Bar() const;

private:
    Routine Show(float duration);

    std::string message;
    int lines = 1;
};

}  // namespace Brennik::Debugging
