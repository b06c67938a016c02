import { paths } from '../../api/display';

/** The inbox's interface paths. */
export const inboxPaths = {
  inbox: '/inbox',
  compose: '/inbox/new',
  requests: '/inbox/requests',
  conversation: paths.conversation,
} as const;
