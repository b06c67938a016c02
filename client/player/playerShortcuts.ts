import type { ShortcutHandlers } from '../shared/shortcuts/shortcutDispatch';
import { SEEK_STEP_SECONDS, VOLUME_STEP } from '../shared/shortcuts/shortcutTable';
import { useQueuePanel } from './bars/queuePanelStore';
import type { PlayerEngine } from './playerEngine';
import { isPlayable } from './playerTrack';

/**
 * What the player's shortcuts do. Each answers whether it did something: with nothing to act on
 * (no track, no known length) the key keeps its usual effect, such as Space scrolling the page.
 */
export function playerShortcutHandlers(player: PlayerEngine): ShortcutHandlers {
  const state = () => player.state.getState();
  const hasTrack = () => state().currentTrack !== null;
  const seekBy = (seconds: number) => {
    const { currentTime, duration } = player.position.getState();
    if (!(duration > 0) || !isPlayable(state().currentTrack)) return false;
    player.seek((currentTime + seconds) / duration);
    return true;
  };
  const act = (when: () => boolean, action: () => void) => () => {
    if (!when()) return false;
    action();
    return true;
  };
  return {
    playPause: act(() => isPlayable(state().currentTrack), player.togglePlay),
    next: act(hasTrack, player.skipNext),
    previous: act(hasTrack, player.skipPrevious),
    seekForward: () => seekBy(SEEK_STEP_SECONDS),
    seekBack: () => seekBy(-SEEK_STEP_SECONDS),
    volumeUp: act(
      () => true,
      () => player.setVolume(state().volume + VOLUME_STEP),
    ),
    volumeDown: act(
      () => true,
      () => player.setVolume(state().volume - VOLUME_STEP),
    ),
    mute: act(() => true, player.toggleMute),
    shuffle: act(() => true, player.toggleShuffle),
    repeat: act(() => true, player.cycleRepeat),
    openQueue: act(hasTrack, () => useQueuePanel.getState().toggle()),
  };
}
