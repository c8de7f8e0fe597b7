/*
 * Sends a heartbeat at a fixed interval and reports a time-out after too many in a row. Each send
 * counts as a miss until start or stop sets the count back to zero.
 */
#include "framework/net/socket_hear_beat.h"

#include "engine/core/log.h"
#include "framework/core/timer_manager.h"

namespace Kestrune {

using namespace Engine;

SocketHearBeat::SocketHearBeat(Callback<> send, Callback<> timeOut, Seconds every, int packetLoss)
    : interval(every),
      maxPacketLoss(packetLoss),
      sendCallback(std::move(send)),
      timeOutCallback(std::move(timeOut)) {}

void SocketHearBeat::start() {
    curMissCount = 0;
    // Registered before the first send, so that a stop from within it also cancels the timer.
    TimerManager::instance().Register(interval, this, &SocketHearBeat::send, TimerLoop::Repeat);
    send();
}

void SocketHearBeat::stop() {
    curMissCount = 0;
    TimerManager::instance().UnRegister(Id());
}

void SocketHearBeat::send() {
    // With a limit of 3, three beats go out and the fourth call times out.
    if (++curMissCount > maxPacketLoss) return timeOut();
    sendCallback();
}

void SocketHearBeat::timeOut() {
    // Stops first, so that the callback can start the heartbeat again.
    stop();
    Log::Error("心跳超时");
    timeOutCallback();
}

}  // namespace Kestrune
