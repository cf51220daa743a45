/*
 * Answers questions about the machine from SDL, the GL driver and the text files under /sys, /proc
 * and /etc. The queries for memory, processor, texture size and touch ask first whether a window
 * is shown, and give fixed answers without one. The identifier is sought in the preferences, then
 * in the names of the saves, and is made anew only when both have none; whichever is found goes
 * back into the preferences. What asks GL needs its context current on the calling thread.
 */
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <sys/utsname.h>

#include <array>
#include <random>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/window.h"

namespace Brennik::Engine::Device {
namespace {

constexpr std::string_view IdentifierKey = "Device Identifier";
constexpr size_t IdentifierLength = 32;
constexpr int UsualMegahertz = 2400;

bool reachable = true;

// Lower-case digits only, the form that `NewIdentifier` writes; "AB" in place of "ab" is refused.
bool IsIdentifier(std::string_view text) {
    return text.size() == IdentifierLength && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// Saves are named "<key>-<identifier>.json", so they are found again even when the preferences are lost.
std::optional<std::string> IdentifierOfSaves() {
    // With an error code to fill, a folder that can't be opened gives an empty range instead of an
    // exception.
    std::error_code absent;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder(), absent)) {
        const std::string name = entry.path().stem();
        // Without a dash `rfind` gives npos, and npos + 1 wraps round to 0, so the whole stem is
        // tried. The start is never past the end, which `substr` would answer with an exception.
        const std::string tail = name.substr(name.rfind('-') + 1, IdentifierLength);
        if (IsIdentifier(tail)) return tail;
    }
    return std::nullopt;
}

std::string NewIdentifier() {
    if (!Window::IsOpen()) return std::string(IdentifierLength, '0');
    std::random_device random;
    // Four draws of 32 bits with eight digits each make the 32 that `IsIdentifier` asks for. The
    // padding keeps the length: a draw of 255 becomes "000000ff".
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

/// The value of the first line of `text` that starts with `key` and then, after blanks, `separator`, without quotes.
std::string FieldOf(std::string_view text, std::string_view key, char separator) {
    for (const std::string_view line : Split(text, '\n')) {
        if (!line.starts_with(key)) continue;
        const std::string_view rest = Trim(line.substr(key.size()));
        // Goes on to later lines when the key is only the start of a longer one: for "VERSION",
        // the line "VERSION_ID=12" leaves "_ID=12", which doesn't begin with the separator.
        if (rest.empty() || rest.front() != separator) continue;
        std::string_view value = Trim(rest.substr(1));
        // The length check keeps a lone quotation mark from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

// A file that can't be read counts as empty. The trimming takes off the line break that such
// system files end with.
std::string FileText(const char* path) { return std::string(Trim(Files::Read(path).value_or(""))); }

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // The driver gives null for a name that it can't answer, and a string must not be built from
    // null.
    return text ? text : "";
}

}  // namespace

std::string Identifier() {
    std::optional<std::string> identifier = Preferences::Get(IdentifierKey);
    // A stored value of the wrong form counts as none and is overwritten below.
    if (identifier && IsIdentifier(*identifier)) return *identifier;
    identifier = IdentifierOfSaves().value_or(NewIdentifier());
    Preferences::Set(IdentifierKey, *identifier);
    return *identifier;
}

std::string Platform() { return SDL_GetPlatform(); }

std::string Model() {
    const std::string vendor = FileText("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FileText("/sys/devices/virtual/dmi/id/product_name");
    // Trimmed again because a missing vendor or product leaves the blank between them at one end.
    const std::string model(Trim(vendor + " " + product));
    return model.empty() ? "PC" : model;
}

std::string OperatingSystem() {
    const std::string release = Files::Read("/etc/os-release").value_or("");
    std::string name = FieldOf(release, "PRETTY_NAME", '=');
    // "NAME=Foo" with "VERSION=12" becomes "Foo 12"; where one is missing, the trim removes the
    // blank.
    if (name.empty()) name = std::string(Trim(FieldOf(release, "NAME", '=') + " " + FieldOf(release, "VERSION", '=')));
    utsname kernel{};
    if (uname(&kernel) != 0) return name.empty() ? Platform() : name;
    const std::string kernelText = fmt::format("{} {}", kernel.sysname, kernel.release);
    return name.empty() ? kernelText : name + ", " + kernelText;
}

std::string ProcessorModel() {
    const std::string cpus = Files::Read("/proc/cpuinfo").value_or("");
    // The first key with a value wins, and the match minds capitals, so "Model" doesn't pick up
    // the bare number of a "model" line. With several processors, the first one's line is taken.
    for (const char* key : {"model name", "Model", "Hardware", "cpu model"}) {
        if (std::string model = FieldOf(cpus, key, ':'); !model.empty()) return model;
    }
    return {};
}

std::string GraphicsApi() { return "OpenGL ES"; }

std::string GraphicsApiVersion() {
    if (!Window::HasGraphics()) return "OpenGL ES 3.0";
    return fmt::format("{}, {}", GlText(GL_VERSION), GlText(GL_RENDERER));
}
int MemoryMegabytes() { return Window::IsOpen() ? SDL_GetSystemRAM() : 8192; }
// A software renderer reports the machine's main memory, which is no card's.
int VideoMemoryMegabytes() {
    if (!Window::IsOpen() || HasSoftwareGraphics()) return 0;
    std::set<std::string, std::less<>> extensions;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // The extensions are collected first because the queries below are valid only where the driver
    // lists them.
    for (GLint i = 0; i < count; ++i) extensions.insert(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i)));

    // Each in kilobytes: all of the card's own memory, or what is free of it for pictures.
    constexpr GLenum dedicatedMemoryNvx = 0x9047;
    constexpr GLenum textureFreeMemoryAti = 0x87FC;
    if (extensions.contains("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        glGetIntegerv(dedicatedMemoryNvx, &kilobytes);
        // The zero that it starts from shows when the driver wrote nothing, and then the next
        // source is tried. 8388608 kilobytes become 8192 megabytes.
        if (kilobytes > 0) return kilobytes / 1024;
    }
    if (extensions.contains("GL_ATI_meminfo")) {
        // This query writes four numbers, so the array must hold four; the first is the total that
        // is free.
        std::array<GLint, 4> pool{};
        glGetIntegerv(textureFreeMemoryAti, pool.data());
        if (pool[0] > 0) return pool[0] / 1024;
    }
    // Mesa's drivers tell it through their renderer query, in megabytes. Where the context isn't a GLX one, the
    // lookup finds nothing or a function that answers no.
    using CurrentContext = void* (*)();
    using QueryRenderer = int (*)(int attribute, unsigned* value);
    constexpr int rendererVideoMemoryMesa = 0x8187;
    const auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto queryRenderer =
        reinterpret_cast<QueryRenderer>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned megabytes = 0;
    // The order matters: both functions must have been found before either is called, and a
    // context must be current before its renderer is asked.
    if (currentContext && queryRenderer && currentContext() && queryRenderer(rendererVideoMemoryMesa, &megabytes) &&
        megabytes > 0) {
        return int(megabytes);
    }
    // The kernel's driver for AMD's cards tells it in bytes, also under EGL.
    if (const auto bytes = Files::Read("/sys/class/drm/card0/device/mem_info_vram_total")) {
        // Read as 64 bits because the bytes of a large card don't fit an int; the shift by 20
        // divides by 1048576, so 8589934592 becomes 8192.
        return int(std::atoll(bytes->c_str()) >> 20);
    }
    return 0;
}

int ProcessorCount() { return Window::IsOpen() ? SDL_GetCPUCount() : 8; }

int ProcessorMegahertz() {
    if (!Window::IsOpen()) return UsualMegahertz;
    const auto kilohertz = Files::Read("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // The file counts in kilohertz: 3600000 becomes 3600. Many virtual machines lack it, and the
    // usual value stands in.
    return kilohertz ? std::atoi(kilohertz->c_str()) / 1000 : UsualMegahertz;
}

std::string GraphicsName() {
    return Window::IsOpen() ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "Off-screen";
}

bool HasSoftwareGraphics() {
    const std::string name = GraphicsName();
    // "Off-screen" contains none of these names, so the answer without a window is false;
    // `DrawsInMainMemory` tests for that case itself.
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                               [&](const char* known) { return name.find(known) != std::string::npos; });
}

bool DrawsInMainMemory() { return !Window::IsOpen() || HasSoftwareGraphics(); }

int MaxTextureSize() {
    GLint size = 8192;
    if (Window::IsOpen()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

bool HasTouchScreen() {
    if (!Window::IsOpen()) return false;
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        // Only devices whose touches land on the picture count, not touchpads, just as
        // `FeedFinger` takes them in the window code.
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

bool IsReachable() { return reachable; }
void SetReachable(bool value) { reachable = value; }

}  // namespace Brennik::Engine::Device
