// Where an attachment card leads: an interface path, an outside page, or nowhere.
import { appleMusicLink, paths, trackLink } from '../../api/display';
import type { AttachmentView } from '../records/messageView';

export type AttachmentLink = { kind: 'inside'; to: string } | { kind: 'outside'; href: string } | null;

export function attachmentLink(attachment: AttachmentView): AttachmentLink {
  const { kind, entityId, source, sourceId, username } = attachment;
  switch (kind) {
    case 'song':
      if (sourceId || source === 'apple_music') {
        const id = entityId ?? sourceId;
        if (!id) return null;
        return { kind: 'inside', to: trackLink({ id, source: source ?? 'apple_music', sourceId }) };
      }
      return entityId ? { kind: 'inside', to: trackLink({ id: entityId, source: 'velko' }) } : null;
    case 'album':
    case 'artist':
      return sourceId ? { kind: 'outside', href: appleMusicLink(kind, sourceId) } : null;
    case 'profile':
      return username ? { kind: 'inside', to: paths.profile(username) } : null;
    default:
      return null;
  }
}
