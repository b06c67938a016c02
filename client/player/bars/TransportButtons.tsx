import { Pause, Play, Repeat, Repeat1, Shuffle, SkipBack, SkipForward } from 'lucide-react';
import { usePlayer, usePlayerState } from '../playerContext';
import { isPlayable } from '../playerTrack';

/** Shuffle, Previous, Play/Pause, Next, Repeat. */
export function TransportButtons() {
  const player = usePlayer();
  const isShuffleEnabled = usePlayerState((s) => s.isShuffleEnabled);
  const repeatMode = usePlayerState((s) => s.repeatMode);
  const isPlaying = usePlayerState((s) => s.isPlaying);
  const playable = usePlayerState((s) => isPlayable(s.currentTrack));

  return (
    <div className="player-transport">
      <button
        type="button"
        className="player-icon-button"
        aria-label="Shuffle"
        aria-pressed={isShuffleEnabled}
        data-on={isShuffleEnabled}
        onClick={player.toggleShuffle}
      >
        <Shuffle aria-hidden="true" />
      </button>
      <button
        type="button"
        className="player-icon-button"
        aria-label="Previous"
        onClick={player.skipPrevious}
      >
        <SkipBack aria-hidden="true" />
      </button>
      <PlayPauseButton isPlaying={isPlaying} disabled={!playable} onClick={player.togglePlay} large />
      <button type="button" className="player-icon-button" aria-label="Next" onClick={player.skipNext}>
        <SkipForward aria-hidden="true" />
      </button>
      <button
        type="button"
        className="player-icon-button"
        aria-label={`Repeat ${repeatMode}`}
        data-on={repeatMode !== 'off'}
        data-symbol={repeatMode === 'one' ? 'repeat-once' : 'repeat'}
        onClick={player.cycleRepeat}
      >
        {repeatMode === 'one' ? <Repeat1 aria-hidden="true" /> : <Repeat aria-hidden="true" />}
      </button>
    </div>
  );
}

interface PlayPauseProps {
  isPlaying: boolean;
  disabled: boolean;
  onClick: () => void;
  large?: boolean;
}

export function PlayPauseButton({ isPlaying, disabled, onClick, large = false }: PlayPauseProps) {
  return (
    <button
      type="button"
      className={`player-icon-button player-play${large ? ' player-play--large' : ''}`}
      aria-label={isPlaying ? 'Pause' : 'Play'}
      data-symbol={isPlaying ? 'pause' : 'play'}
      disabled={disabled}
      onClick={onClick}
    >
      {isPlaying ? <Pause aria-hidden="true" /> : <Play aria-hidden="true" />}
    </button>
  );
}
