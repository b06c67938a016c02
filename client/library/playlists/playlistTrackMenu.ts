import { Music, Play, Share2, Trash2 } from 'lucide-react';
import type { ContextMenuEntry } from '../../ui/ContextMenu';
import type { PlaylistItem } from '../records/playlistRecords';

export interface TrackMenuActions {
  goToSong(trackId: string): void;
  play(item: PlaylistItem): void;
  share(name: string, trackId: string): void;
  /** Given to the playlist's owner only. */
  remove?: (item: PlaylistItem) => void;
  /** "Play next" and "Add to queue" for the row's track (from the player), after "Play". */
  queue?: (item: PlaylistItem) => ContextMenuEntry[];
}

/** The entries of a playlist row's menu: what the row's track allows, removal for the owner. */
export function trackMenuEntries(item: PlaylistItem, actions: TrackMenuActions): ContextMenuEntry[] {
  const track = item.track;
  const entries: ContextMenuEntry[] = [];
  if (track) entries.push({ label: 'Go to song', icon: Music, onSelect: () => actions.goToSong(track.id) });
  entries.push({
    label: 'Play',
    icon: Play,
    onSelect: () => actions.play(item),
    disabled: !track?.music_url,
  });
  if (actions.queue) entries.push(...actions.queue(item));
  if (track)
    entries.push({ label: 'Share', icon: Share2, onSelect: () => actions.share(track.name, track.id) });
  const remove = actions.remove;
  if (remove)
    entries.push({ label: 'Remove from Playlist', icon: Trash2, onSelect: () => remove(item), danger: true });
  return entries;
}
