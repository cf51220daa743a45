#pragma once

#include "engine/net/backend.h"
#include "platform/services/analytics.h"

namespace Brennik::Tolvik {

/// Sends events to the player server, if there is one and the player hasn't opted out. Failures stay silent.
class EngineAnalyticsService final : public IAnalyticsService {
    void Deliver(const Report& report) override {
        Node parameters = report.subject;
        for (int i = 0; i < report.parameters.Size(); ++i)
            parameters.Set(report.parameters.Keys()[i], report.parameters.At(i));
        Backend::SendEvent(report.name, parameters);
    }
};

}  // namespace Brennik::Tolvik
