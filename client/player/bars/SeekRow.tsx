import { useState } from 'react';
import { formatRemaining, formatTime, seekValueText } from '../playerDisplay';
import { usePlayer, usePlayerPosition } from '../playerContext';
import { seekSteps } from './sliderKeys';
import { usePointerSlider } from './usePointerSlider';
import { useSliderKeys } from './useSliderKeys';

/**
 * Elapsed time, the seek slider and the remaining time. The only part of the full bar that follows
 * the position. While dragging, the view follows the pointer and the player is told on release;
 * each slider key seeks at once.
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

  const { onKeyDown } = useSliderKeys({
    value: progress,
    steps: seekSteps(duration),
    onChange: player.seek,
    enabled: duration > 0,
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
        aria-valuetext={seekValueText(elapsed, duration)}
        data-active={active}
        tabIndex={0}
        onKeyDown={onKeyDown}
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
