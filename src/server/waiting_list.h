#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/intrusive/list.hpp>

namespace Brennik::Server {

/// A connection while it waits for a request with nothing of it read.
struct Waiting {
    boost::intrusive::list_member_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>> hook;
    boost::beast::tcp_stream* tcp = nullptr;
    bool isAskedToGo = false;
};

/// The connections of one thread that wait for a request, the longest waiting first.
using WaitingList =
    boost::intrusive::list<Waiting, boost::intrusive::member_hook<Waiting, decltype(Waiting::hook), &Waiting::hook>,
                           boost::intrusive::constant_time_size<false>>;

/// When no more connections may be open and another comes, those that have waited longest for a request make room for
/// it, as they would be closed anyway if they stayed silent: up to `count` of them are asked to go, and leave the
/// list. One whose request has come meanwhile, unread or read but not yet handed over, stays.
void AskLongestWaitingToGo(WaitingList& waiting, size_t count);

}  // namespace Brennik::Server
