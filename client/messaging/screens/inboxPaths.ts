/** The inbox's interface paths. */
export const inboxPaths = {
  inbox: '/inbox',
  compose: '/inbox/new',
  requests: '/inbox/requests',
  conversation: (conversationId: string) => `/inbox/${encodeURIComponent(conversationId)}`,
} as const;
