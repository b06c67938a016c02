// Account creation and the user name check.
#include "api/signup_handlers.hpp"

#include "api/json_body.hpp"
#include "api/records.hpp"
#include "auth/crypto.hpp"
#include "auth/password.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
// Trims and lowercases exactly as sign-up does, so the answer is about the name that would be
// stored. A missing parameter becomes empty text and goes through usernameProblem. Nothing is
// reserved here, so sign-up checks again.
Response usernameAvailable(const SignupArea& area, Call& call) {
  const auto name = rules::lower(rules::trim(call.request.queryParam("username").value_or("")));
  if (auto problem = rules::usernameProblem(name))
    return okReply(Json{{"available", false}, {"reason", "invalid"}, {"message", *problem}});
  if (area.users.usernameTaken(name)) return okReply(Json{{"available", false}, {"reason", "taken"}});
  return okReply(Json{{"available", true}});
}

// The checked fields that wait while the password is hashed; the plain password is kept out of it.
struct NewAccount {
  std::string email;
  std::string username;
  std::string profileType;
  bool choseAvatar = false;
};

// Runs before the hashing, to spare the work for a hopeless request, and again after it. With both
// taken, the caller hears about the email first.
void refuseTaken(const SignupArea& area, const NewAccount& account) {
  if (area.users.emailTaken(account.email)) throw ApiFailure(409, codes::emailTaken, messages::emailTaken);
  if (area.users.usernameTaken(account.username))
    throw ApiFailure(409, codes::usernameTaken, messages::usernameTaken);
}

// Runs once the password is hashed; the address or name may have been taken meanwhile.
Response createAccount(const SignupArea& area, Call& call, const NewAccount& account,
                       std::string passwordHash) {
  refuseTaken(area, account);
  UserRecord user;
  user.id = "usr_" + crypto::randomHex(8);
  user.email = account.email;
  user.username = account.username;
  user.passwordHash = std::move(passwordHash);
  user.profileType = account.profileType;
  user.createdAt = area.clock();

  // The commit comes after the user row, the session and the optional avatar ticket, so a throw on
  // the way never reaches it.
  db::Transaction transaction(area.db);
  try {
    area.users.insert(user);
  } catch (const db::DbError& error) {
    // Two sign-ups racing for the same name or address.
    if (error.isConstraint()) throw ApiFailure(409, codes::conflict, messages::usernameTaken);
    // Other database errors are not the caller's doing and go up unchanged.
    throw;
  }
  area.cookies.start(call, user.id);
  // Replaces whatever user the call came with, to match the session just started.
  call.user = user;
  Json result = records::sessionReply(user, call.origin);
  if (account.choseAvatar) result["avatarUpload"] = area.tickets.avatar(user.id, call.origin);
  transaction.commit();
  return okReply(result, 201);
}

Outcome signupEmailWeb(const SignupArea& area, Call& call) {
  const auto json = body::object(call.request);
  NewAccount account;
  account.email = rules::normaliseEmail(body::requiredString(json, "email"));
  const auto plain = body::requiredString(json, "password");
  account.username = rules::lower(rules::trim(body::requiredString(json, "username")));
  // A missing type becomes "user" and still has to pass isProfileType below.
  account.profileType = body::optionalString(json, "profileType").value_or("user");
  account.choseAvatar = body::optionalBool(json, "choseAvatar").value_or(false);

  // The first bad field ends the request, so these cheap checks all come before the database
  // lookups and the hashing.
  if (auto problem = rules::emailProblem(account.email)) body::invalidField("email", *problem);
  if (auto problem = rules::passwordProblem(plain)) body::invalidField("password", *problem);
  if (auto problem = rules::usernameProblem(account.username)) body::invalidField("username", *problem);
  if (!rules::isProfileType(account.profileType)) body::invalidField("profileType", "Choose a profile type.");
  refuseTaken(area, account);

  const auto cost = area.passwordCost;
  // The hashing step gets copies of the password and cost only, and touches neither the call nor
  // the database. The second step copies area and account, since this function has returned by the
  // time it runs.
  return offload<std::string>([plain, cost] { return password::hash(plain, cost); },
                              [area, account](Call& call, std::string passwordHash) {
                                return createAccount(area, call, account, std::move(passwordHash));
                              });
}
}  // namespace

void addSignupRoutes(Routes& routes, const SignupArea& area) {
  routes.add("GET", "/api/signup/username/available",
             {Access::Public, true, withDeps(area, usernameAvailable)});
  routes.add("POST", "/api/signup/email/web", {Access::Public, true, withDeps(area, signupEmailWeb)});
}

}  // namespace velko
