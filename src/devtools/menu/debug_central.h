#pragma once

#include "devtools/menu/commands.h"
#include "engine/scene/component.h"

namespace Brennik::Debugging {

/// The last few messages of the log.
class LogBuffer {
public:
    static constexpr size_t MaxLoggedCalls = 10;

    void AppendLogMessage(std::string message);
    std::string GetBufferAsString() const;

private:
    std::vector<std::string> messages;
};

/// A developer menu with tabs of commands and a log console. Outside development builds it removes its object.
class DebugCentral : public Component {
public:
    static bool ShouldBeEnabled();

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDestroy() override { Cleanup(); }

    bool IsVisible() const { return isVisible; }
    void SetVisibility(bool visible) { isVisible = visible; }
    /// Also ignores the opening input for a moment.
    void ToggleVisibility();
    void ToggleLogVisibility();
    /// After `Setup`, its tab shows once the toolbar is refreshed.
    void AddGroup(CommandGroup group) { groups.push_back(std::move(group)); }
    void RefreshToolbar();

protected:
    /// Adds the groups.
    virtual void Setup() = 0;
    virtual void Cleanup() = 0;
    /// Whether the input that opens and closes the menu was given in this frame.
    virtual bool ValidateInput() = 0;
    virtual void OnOpened() {}
    /// Runs `Setup` afresh.
    void Rebuild();

private:
    void LogMessageReceived(const LogEntry& entry) { logBuffer.AppendLogMessage(entry.text); }
    void DrawCommands();

    Color backgroundColor{0.34f, 0.34f, 0.34f, 0.9f};
    float size = 1;  // the share of the screen's height that it covers

    std::vector<CommandGroup> groups;
    std::vector<std::string> toolbarNames;
    int toolbarIndex = 0;
    float blockDelay = 0;
    bool isVisible = false;
    LogBuffer logBuffer;
    bool logVisible = false;

    REFLECT(DebugCentral, Component, backgroundColor, size)
};

}  // namespace Brennik::Debugging
