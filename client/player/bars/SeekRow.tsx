import { useState } from 'react';
import { formatRemaining, formatTime } from '../playerDisplay';
import { usePlayer, usePlayerPosition } from '../playerContext';
import { usePointerSlider } from './usePointerSlider';

/**
 * Elapsed time, the seek slider and the remaining time. The only part of the full bar that follows
 * the position. While dragging, the view follows the pointer and the player is told on release.
 */
export function SeekRow() {
  const player = usePlayer();
  const currentTime = usePlayerPosition((s) => s.currentTime);
  const duration = usePlayerPosition((s) => s.duration);
  const progress = usePlayerPosition((s) => s.progress);
  const [scrub, setScrub] = useState<number | null>(null);
  const { active, handlers } = usePointerSlider({
    onPress: setScrub,
    onMove: setScrub,
    onRelease: (fraction) => {
      setScrub(null);
      player.seek(fraction);
    },
  });

  const elapsed = scrub !== null ? scrub * duration : currentTime;
  const fill = scrub !== null ? scrub : progress;

  return (
    <div className="player-seek">
      <span className="player-time">{formatTime(elapsed)}</span>
      <div
        className="player-slider"
        role="slider"
        aria-label="Seek"
        aria-valuemin={0}
        aria-valuemax={Math.floor(duration)}
        aria-valuenow={Math.floor(elapsed)}
        data-active={active}
        tabIndex={0}
        {...handlers}
      >
        <div className="player-slider__track">
          <div className="player-slider__fill" style={{ width: `${fill * 100}%` }} />
        </div>
        <div className="player-slider__thumb" style={{ left: `${fill * 100}%` }} />
      </div>
      <span className="player-time">{formatRemaining(elapsed, duration)}</span>
    </div>
  );
}
