// HttpExchange: running the game thread's queue while HTTP transfers finish, and game calls
// the reference server takes, for the tests that send requests through the engine's client.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Engine/net/HttpClient.h"
#include "Engine/scene/Scheduler.h"

// Runs the game thread's queue until `done` holds; false after a minute without it.
bool PumpUntil(vx::Scheduler& scheduler, const std::function<bool()>& done);

// Sends `request` and runs the queue until its completion has run: the response it was given
// (none, and a test failure, after a minute). The request's own completion is replaced.
std::optional<vx::HttpResponse> Exchange(vx::HttpClient& client, vx::Scheduler& scheduler,
                                         vx::HttpRequest request);

// The body of a game call for `sid` as the wire carries it (the gzip of its JSON envelope), from
// user 0 with check value 0 and an empty parameter: the server reads the SID and applies the
// faults armed for it before it checks anything, which is all a test of the transport needs.
std::vector<uint8_t> WireCallBody(int sid);
