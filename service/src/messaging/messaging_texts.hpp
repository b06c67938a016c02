/*
 * Gives messaging refusals a code for programs and a sentence for people. The constants join the
 * codes and messages namespaces shared with the rest of the service (messaging_rules.cpp also
 * takes codes::notFound from there), so new names must not clash with those. Being inline, they
 * can be included by many source files and remain one definition.
 */
#pragma once
// The refusal codes and texts of messaging, in one place.
namespace velko {

namespace codes {
inline constexpr const char* messagesNotAllowed = "MESSAGES_NOT_ALLOWED";
inline constexpr const char* groupInviteNotAllowed = "GROUP_INVITE_NOT_ALLOWED";
inline constexpr const char* conversationLeft = "CONVERSATION_LEFT";
}  // namespace codes

namespace messages {
inline constexpr const char* conversationNotFound = "Conversation not found.";
// Shares its name with the code above; both are const char*, so the compiler will not notice if
// the two namespaces are mixed up.
inline constexpr const char* conversationLeft = "You are no longer in this conversation.";
inline constexpr const char* messageNotFound = "Message not found.";
inline constexpr const char* messagesNotAllowed = "This person isn't accepting messages from you.";
// Sent with the code messagesNotAllowed, so only the text tells a block from a closed message
// setting.
inline constexpr const char* blocked = "You can't message this person.";
inline constexpr const char* groupInviteNotAllowed = "This person can't be added to groups.";
inline constexpr const char* notAGroup = "Only group conversations have members to add or leave.";
inline constexpr const char* messageYourself = "You can't start a conversation with yourself.";
inline constexpr const char* groupNeedsMembers = "Pick at least one person for the group.";
// The limit is written out in the text and has to be changed together with the rule it describes.
inline constexpr const char* tooManyMembers = "A group can have at most 50 members.";
inline constexpr const char* alreadyMember = "That person is already in this group.";
inline constexpr const char* emptyMessage = "Write something before sending.";
inline constexpr const char* messageTooLong = "A message can be at most 4000 characters.";
inline constexpr const char* unknownMessageKind = "That kind of message can't be sent.";
inline constexpr const char* sharedItemNotFound = "The shared item was not found.";
}  // namespace messages

}  // namespace velko
