// A connection's heartbeat: it has its owner send a beat at an interval, and reports when too many in a row
// go unanswered.
#pragma once

#include "engine/core/callback.h"
#include "engine/core/time.h"

namespace Kestrune {

class SocketHearBeat final : public Engine::Object {
public:
    /// `packetLoss` unanswered beats are tolerated; the time-out comes in place of the next.
    SocketHearBeat(Engine::Callback<> send, Engine::Callback<> timeOut, Engine::Seconds interval,
                   int packetLoss);

    /// Sends the first beat at once. Beats go on until `stop` or the time-out.
    void start();
    void stop();
    /// The owner calls it whenever an answer arrives.
    void receive() { curMissCount = 0; }

private:
    void send();
    void timeOut();

    Engine::Seconds interval;
    int maxPacketLoss;
    int curMissCount = 0;
    Engine::Callback<> sendCallback;
    Engine::Callback<> timeOutCallback;
};

}  // namespace Kestrune
