#pragma once
// Outgoing mail: written to the outbox table and the log (this service sends no real mail).
#include <string>

namespace velko {

class App;

void sendVerificationMail(App& app, const std::string& to, const std::string& code);
void sendPasswordResetMail(App& app, const std::string& to, const std::string& link);

}  // namespace velko
