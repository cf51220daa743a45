#pragma once

#include "server/config.h"
#include "server/exchange.h"
#include "server/store.h"

namespace Brennik::Server {

Reply GetTuning(const Request& request, Store& store, const Config& config);
Reply RecordEvent(const Request& request, Store& store);
Reply RecordForm(const Request& request, Store& store);

/// Answers with the path of the player's own privacy page.
Reply FindPrivacyPage(const Request& request);
/// Shows that page; posting to it opts out.
Reply PrivacyPage(const Request& request, Store& store);
Reply PolicyPage();
Reply RatePage();

}  // namespace Brennik::Server
