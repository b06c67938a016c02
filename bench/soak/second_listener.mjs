// The other side of the soak's chats: a second demo listener who talks to the service directly,
// as another device would, and answers every message the measured page sends.

const REQUEST_MARKER = { 'x-requested-via': 'radezuvevad' };

export async function signInSecondListener(origin, { email, password, otherUserId }) {
  let cookies = '';
  async function call(path, body) {
    const reply = await fetch(`${origin}/api${path}`, {
      method: body === undefined ? 'GET' : 'POST',
      headers: { ...REQUEST_MARKER, 'content-type': 'application/json', cookie: cookies },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const set = reply.headers.getSetCookie();
    if (set.length > 0) cookies = set.map((line) => line.split(';')[0]).join('; ');
    const envelope = await reply.json().catch(() => ({}));
    if (!reply.ok || !envelope.success) {
      throw new Error(`${path} answered ${reply.status}: ${JSON.stringify(envelope.error ?? envelope)}`);
    }
    return envelope.result;
  }
  await call('/login/email/web', { email, password });
  const { conversationId } = await call('/messages/dm/ensure', { otherUserId });
  let sent = 0;
  return {
    conversationId,
    async say(text) {
      sent += 1;
      await call('/messages/create', {
        conversationId,
        kind: 'text',
        text,
        clientId: `soak_${Date.now()}_${sent}`,
      });
    },
  };
}
