#pragma once
// What listeners send about conversations over the realtime channel: typing notes go to the
// conversation's other members, delivery notes to the message's sender. Frames about a
// conversation the listener is not an active member of, with missing or mistyped fields, or of
// unknown types are dropped; nothing here throws.
#include <string>

#include "core/envelope.hpp"

namespace velko {

class App;

void relayClientFrame(App& app, const std::string& userId, const Json& frame);

}  // namespace velko
