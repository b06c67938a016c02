import { Volume1, Volume2, VolumeX } from 'lucide-react';
import { volumeSymbol, volumeValueText } from '../playerDisplay';
import { usePlayer, usePlayerState } from '../playerContext';
import { VOLUME_STEPS } from './sliderKeys';
import { usePointerSlider } from './usePointerSlider';
import { useSliderKeys } from './useSliderKeys';

const SYMBOLS = { muted: VolumeX, low: Volume1, full: Volume2 } as const;

/** The mute button and the volume slider; every pointer step and slider key sets the volume at once. */
export function VolumeControl() {
  const player = usePlayer();
  const volume = usePlayerState((s) => s.volume);
  const { active, handlers } = usePointerSlider({
    onPress: player.setVolume,
    onMove: player.setVolume,
    onRelease: player.setVolume,
  });
  const { onKeyDown } = useSliderKeys({ value: volume, steps: VOLUME_STEPS, onChange: player.setVolume });
  const symbol = volumeSymbol(volume);
  const Symbol = SYMBOLS[symbol];

  return (
    <div className="player-volume">
      <button
        type="button"
        className="player-icon-button"
        aria-label={volume === 0 ? 'Unmute' : 'Mute'}
        data-symbol={symbol}
        onClick={player.toggleMute}
      >
        <Symbol aria-hidden="true" />
      </button>
      <div
        className="player-slider player-slider--volume"
        role="slider"
        aria-label="Volume"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(volume * 100)}
        aria-valuetext={volumeValueText(volume)}
        data-active={active}
        tabIndex={0}
        onKeyDown={onKeyDown}
        {...handlers}
      >
        <div className="player-slider__track">
          <div className="player-slider__fill" style={{ width: `${volume * 100}%` }} />
        </div>
        <div className="player-slider__thumb" style={{ left: `${volume * 100}%` }} />
      </div>
    </div>
  );
}
