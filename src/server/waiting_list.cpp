/*
 * Ends idle waits from the front of the list until enough have ended or none is left.
 */
#include "server/waiting_list.h"

namespace Brennik::Server {

void AskLongestWaitingToGo(WaitingList& waiting, size_t count) {
    while (count > 0 && !waiting.empty()) {
        Waiting& longest = waiting.front();
        waiting.pop_front();
        // One with bytes to read, or whose socket reports an error, leaves the list too, but is
        // neither asked nor counted.
        if (boost::beast::error_code error; longest.tcp->socket().available(error) > 0 || error) continue;
        longest.isAskedToGo = true;
        longest.tcp->cancel();
        --count;
    }
}

}  // namespace Brennik::Server
