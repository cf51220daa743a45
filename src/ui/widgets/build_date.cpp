/*
 * Turns the host's build stamp, two numbers with a dot between them, into a date and writes it on
 * a label once the component starts.
 */
#include <ctime>

#include "engine/canvas/label.h"
#include "engine/device/host.h"
#include "engine/scene/component.h"

namespace Wendrel {

using namespace Brennik::Engine;

/// Shows on its label when the game was built.
class BuildDate final : public Component {
public:
    void OnStart() override { GetComponent<Label>()->SetText(ToString(format)); }

    /// Seconds since 1970, in UTC.
    static std::time_t Date() {
        constexpr std::time_t year2000 = 946684800;
        long long day = 0, revision = 0;
        std::sscanf(Host::BuildStamp().c_str(), "%lld.%lld", &day, &revision);
        // The first number counts days from the start of 2000, the second steps of two seconds:
        // "1.30" adds 86400 + 60 seconds and gives 2000-01-02 00:01. Numbers that can't be read
        // stay 0.
        return year2000 + std::time_t(day * 86400 + 2 * revision);
    }

    static std::string ToString(const std::string& format) {
        const std::time_t date = Date();
        std::tm parts{};
        gmtime_r(&date, &parts);
        char text[128];
        // `strftime` returns 0 when the result doesn't fit the buffer, which makes the text empty.
        return std::string(text, std::strftime(text, sizeof text, format.c_str(), &parts));
    }

private:
    std::string format = "%Y-%m-%d %H:%M";  // as strftime writes it

    REFLECT(BuildDate, Component, format)
};

REGISTER(BuildDate)

}  // namespace Wendrel
