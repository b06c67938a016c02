// Account creation and the user name check.
#include "api/signup_handlers.hpp"

#include "api/json_body.hpp"
#include "api/records.hpp"
#include "auth/crypto.hpp"
#include "auth/password.hpp"
#include "auth/validation.hpp"

namespace velko {

namespace {
Response usernameAvailable(const SignupArea& area, Call& call) {
  const auto name = rules::lower(rules::trim(call.request.queryParam("username").value_or("")));
  if (auto problem = rules::usernameProblem(name))
    return okReply(Json{{"available", false}, {"reason", "invalid"}, {"message", *problem}});
  if (area.users.usernameTaken(name)) return okReply(Json{{"available", false}, {"reason", "taken"}});
  return okReply(Json{{"available", true}});
}

Response signupEmailWeb(const SignupArea& area, Call& call) {
  const auto json = body::object(call.request);
  const auto email = rules::normaliseEmail(body::requiredString(json, "email"));
  const auto plain = body::requiredString(json, "password");
  const auto username = rules::lower(rules::trim(body::requiredString(json, "username")));
  const auto profileType = body::optionalString(json, "profileType").value_or("user");
  const bool choseAvatar = body::optionalBool(json, "choseAvatar").value_or(false);

  if (auto problem = rules::emailProblem(email)) body::invalidField("email", *problem);
  if (auto problem = rules::passwordProblem(plain)) body::invalidField("password", *problem);
  if (auto problem = rules::usernameProblem(username)) body::invalidField("username", *problem);
  if (!rules::isProfileType(profileType)) body::invalidField("profileType", "Choose a profile type.");

  if (area.users.emailTaken(email)) throw ApiFailure(409, codes::emailTaken, messages::emailTaken);
  if (area.users.usernameTaken(username))
    throw ApiFailure(409, codes::usernameTaken, messages::usernameTaken);

  UserRecord user;
  user.id = "usr_" + crypto::randomHex(8);
  user.email = email;
  user.username = username;
  user.passwordHash = password::hash(plain, area.passwordCost);
  user.profileType = profileType;
  user.createdAt = area.clock();

  db::Transaction transaction(area.db);
  try {
    area.users.insert(user);
  } catch (const db::DbError& error) {
    // Two sign-ups racing for the same name or address.
    if (error.isConstraint()) throw ApiFailure(409, codes::conflict, messages::usernameTaken);
    throw;
  }
  area.cookies.start(call, user.id);
  call.user = user;
  Json result = records::sessionReply(user, call.origin);
  if (choseAvatar) result["avatarUpload"] = area.tickets.avatar(user.id, call.origin);
  transaction.commit();
  return okReply(result, 201);
}
}  // namespace

void addSignupRoutes(Routes& routes, const SignupArea& area) {
  routes.add("GET", "/api/signup/username/available",
             {Access::Public, true, withDeps(area, usernameAvailable)});
  routes.add("POST", "/api/signup/email/web", {Access::Public, true, withDeps(area, signupEmailWeb)});
}

}  // namespace velko
